#pragma once
#include <string>

// The box that reports an asset that could not be loaded: the strings-table text "ERR_BODY"
// with the name in place of its "%s", under the caption "ERR_TITLE". Headless runs log it
// and go on. The game class's resource-error report and the picture bank's load error both
// show it. Main thread.
void ShowResourceErrorBox(const char* szName);

// The box text: the first "%s" of the body becomes the name and "%%" becomes "%"; anything
// else is copied as it stands, so a translated text can never make the formatting read
// arguments that are not there. Cut to 259 characters.
std::string FormatResourceError(const char* szBody, const char* szName);
