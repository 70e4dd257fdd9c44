// The sky and the ground in one pass over the screen: each pixel's ray meets the planet's surface
// (the same sphere the physics flies over) or goes on into the sky.
#pragma once

#include "GlProgram.h"

namespace host {

struct Eye;
struct Look;

class Backdrop {
public:
    Backdrop();
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Writes every pixel and no depth, so it needs no clear and vessels draw over it.
    void Draw(const Eye& eye, const Look& look, double aspect) const;

private:
    GlProgram program_;
    GLuint vao_ = 0, texture_ = 0;
};

}  // namespace host
