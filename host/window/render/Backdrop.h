// The sky and the ground. The ground is the planet's sphere, the very surface the physics flies
// over, as rings of triangles around the point below the eye, finer near it, out to the horizon;
// the sky is a dome over it. Colours, haze and texture coordinates are worked at the vertices, so
// a pixel is drawn about once and costs at most one texture sample: software rendering fills
// pixels slowly.
#pragma once

#include <glm/glm.hpp>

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

    // Writes every pixel, so it needs no clear of colour; the ground writes depth, so vessels and
    // smoke below its surface stay hidden.
    void Draw(const Eye& eye, const Look& look, double aspect, double pixelsPerRadian) const;

private:
    GlProgram ground_, farGround_, sky_;
    GlVertexArray groundMesh_, skyDome_;
    GLuint groundIndexes_ = 0, skyIndexes_ = 0, texture_ = 0;
    GLsizei groundCount_ = 0, skyCount_ = 0;
    glm::vec3 meanColour_{0};  // of the ground texture
};

}  // namespace host
