// Octree colour quantisation: builds a palette of at most N colours from the
// colours of a picture.
#pragma once

#include "output/gif/PixelBuffers.h"

#include <cstdint>
#include <vector>

namespace tessaly::gif {

// Colours go into an octree of depth 8 (one level per colour bit). Whenever
// the tree holds more leaves than allowed, the most recently created
// reducible node of the deepest level is merged into one leaf. The palette is
// the average colour of every leaf. Nodes live in one pool, so adding colours
// allocates only while the tree grows.
//
// Below 16 colours a tree reduction can overshoot badly (merging the root's
// eight children leaves one colour where two were asked for), so small
// palettes are built from a 16-leaf tree whose leaves are then merged in
// pairs, always the pair whose merge adds the least squared error.
class OctreeQuantizer {
public:
    // maxColours must be 1..256.
    explicit OctreeQuantizer(int maxColours);

    // Adds `count` pixels of one colour.
    void add(Rgb colour, uint64_t count = 1);

    // The leaf averages (rounded), at most maxColours entries.
    std::vector<Rgb> palette() const;

private:
    static constexpr int kDepth = 8;
    struct Node {
        int32_t child[8];
        uint64_t pixels;
        uint64_t sumR, sumG, sumB;
        int32_t nextReducible; // next node of the same level awaiting reduction
        bool leaf;
    };

    int32_t newNode(int level);
    void releaseNode(int32_t index);
    void reduceOne();
    struct Cluster {
        uint64_t pixels, sumR, sumG, sumB;
    };
    void collect(int32_t index, std::vector<Cluster>& out) const;

    int maxColours_;
    int treeLeaves_; // leaf budget of the tree itself
    int leafCount_ = 0;
    std::vector<Node> nodes_;
    std::vector<int32_t> free_;
    int32_t reducible_[kDepth]; // head of the reducible list per level 0..7
    int32_t root_;
};

} // namespace tessaly::gif
