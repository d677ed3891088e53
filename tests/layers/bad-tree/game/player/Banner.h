#pragma once
// Declared here, defined in another folder.
int MakeBanner(const char* szText);
// Declared and defined in this folder.
int CountPages(int n);
