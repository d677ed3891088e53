#pragma once
// The pixel-shader selection of the OpenGL back-end, which runs shaders as ARB fragment
// programs. A shader is seen here through its fragment-program name (-1: none); the
// Direct3D shader objects the engine has carry Direct3D tokens only, so they have none.

class KWindowGL;

// The window whose fragment-program support the selection consults (creation, mode
// switches); null when it goes.
void setPixelShaderWindowGL(KWindowGL* lpWindow);
// Binds and enables the program, when fragment programs are available and it has a name.
void selectPixelShaderGL(int nProgram);
// Fragment programs off, when available.
void deselectPixelShaderGL();
