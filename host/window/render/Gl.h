// OpenGL 3.3 core: vertex buffers and shaders, which Mesa's software renderer runs as well as a GPU.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <SDL2/SDL_opengl.h>
