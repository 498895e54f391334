// Octree quantiser with a node pool and per-level reducible lists.
#include "output/gif/OctreeQuantizer.h"

#include <cstddef>
#include <stdexcept>

namespace tessaly::gif {

// Sends each colour down a tree by its bits, from the highest, and adds it to the sums of the leaf
// it reaches, then merges nodes until the leaf budget holds again. Nodes are addressed by pool
// index and recycled through a free list, while a linked list per level names the inner nodes that
// can still be merged. The palette is read from the leaves without changing the tree, so colours
// may be added afterwards.
OctreeQuantizer::OctreeQuantizer(int maxColours)
    : maxColours_(maxColours), treeLeaves_(maxColours < 16 ? 16 : maxColours)
{
    if (maxColours < 1 || maxColours > 256)
        throw std::invalid_argument("OctreeQuantizer: maxColours must be 1..256");
    // Must precede newNode(0), which links the root into the list of level 0.
    for (int32_t& head : reducible_)
        head = -1;
    nodes_.reserve(size_t(treeLeaves_) * kDepth + 64);
    root_ = newNode(0);
}

int32_t OctreeQuantizer::newNode(int level)
{
    int32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = int32_t(nodes_.size());
        nodes_.emplace_back();
    }
    // A recycled node still holds its old children and sums, so every field is reset. The
    // reference is taken only after emplace_back, which could have moved it.
    Node& n = nodes_[size_t(index)];
    for (int32_t& c : n.child)
        c = -1;
    n.pixels = n.sumR = n.sumG = n.sumB = 0;
    n.leaf = level == kDepth;
    n.nextReducible = -1;
    if (n.leaf) {
        ++leafCount_;
    } else {
        // Inserting at the head makes reduceOne pick the newest node first. Nodes at level 8 are
        // leaves and never linked, so reducible_ needs no entry for them.
        n.nextReducible = reducible_[level];
        reducible_[level] = index;
    }
    return index;
}

// Leaves leafCount_ alone; reduceOne corrects it for the whole merge.
void OctreeQuantizer::releaseNode(int32_t index)
{
    free_.push_back(index);
}

void OctreeQuantizer::add(Rgb colour, uint64_t count)
{
    if (count == 0)
        return;
    int32_t node = root_;
    for (int level = 0; !nodes_[size_t(node)].leaf; ++level) {
        const int shift = 7 - level;
        // One bit each of red, green and blue forms the branch number. For (200, 100, 50) the top
        // bits 1, 0, 0 give branch 4 and the next bits 1, 1, 0 give branch 6.
        const int branch = (((colour.r >> shift) & 1) << 2) | (((colour.g >> shift) & 1) << 1)
            | ((colour.b >> shift) & 1);
        int32_t next = nodes_[size_t(node)].child[branch];
        if (next < 0) {
            next = newNode(level + 1); // may move the pool: index again below
            nodes_[size_t(node)].child[branch] = next;
        }
        node = next;
    }
    Node& leaf = nodes_[size_t(node)];
    leaf.pixels += count;
    leaf.sumR += uint64_t(colour.r) * count;
    leaf.sumG += uint64_t(colour.g) * count;
    leaf.sumB += uint64_t(colour.b) * count;
    // One merge may not be enough: folding a node with a single child leaves the leaf count
    // unchanged.
    while (leafCount_ > treeLeaves_)
        reduceOne();
}

void OctreeQuantizer::reduceOne()
{
    int level = kDepth - 1;
    while (level >= 0 && reducible_[level] < 0)
        --level;
    if (level < 0)
        return; // only the root is left and it is already a leaf
    const int32_t index = reducible_[level];
    Node& n = nodes_[size_t(index)];
    // Unlinked before it becomes a leaf, so a node in the free list is never also in a reducible
    // list.
    reducible_[level] = n.nextReducible;
    int children = 0;
    for (int32_t& c : n.child) {
        if (c < 0)
            continue;
        // A child below the deepest reducible level is always a leaf.
        const Node& child = nodes_[size_t(c)];
        n.pixels += child.pixels;
        n.sumR += child.sumR;
        n.sumG += child.sumG;
        n.sumB += child.sumB;
        releaseNode(c);
        c = -1;
        ++children;
    }
    n.leaf = true;
    // The children vanish and their parent becomes one leaf: 257 leaves less a node with three
    // children gives 255.
    leafCount_ -= children - 1;
}

void OctreeQuantizer::collect(int32_t index, std::vector<Cluster>& out) const
{
    const Node& n = nodes_[size_t(index)];
    if (n.leaf) {
        // Skipping empty leaves keeps the divisions in palette() defined. If nothing was added,
        // the palette is empty.
        if (n.pixels != 0)
            out.push_back({n.pixels, n.sumR, n.sumG, n.sumB});
        return;
    }
    for (int32_t c : n.child)
        if (c >= 0)
            collect(c, out);
}

std::vector<Rgb> OctreeQuantizer::palette() const
{
    std::vector<Cluster> clusters;
    clusters.reserve(size_t(leafCount_));
    collect(root_, clusters);

    // Only for palettes below the tree's budget: at most 16 clusters here.
    while (clusters.size() > size_t(maxColours_)) {
        size_t bestA = 0, bestB = 1;
        double bestCost = -1;
        for (size_t a = 0; a < clusters.size(); ++a)
            for (size_t b = a + 1; b < clusters.size(); ++b) {
                const Cluster& p = clusters[a];
                const Cluster& q = clusters[b];
                const double np = double(p.pixels), nq = double(q.pixels);
                const double dr = double(p.sumR) / np - double(q.sumR) / nq;
                const double dg = double(p.sumG) / np - double(q.sumG) / nq;
                const double db = double(p.sumB) / np - double(q.sumB) / nq;
                // The growth in squared error from merging the pair. Clusters of 1 and 3 pixels
                // lying 4 apart cost 3 / 4 * 16 = 12.
                const double cost = np * nq / (np + nq) * (dr * dr + dg * dg + db * db);
                if (bestCost < 0 || cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        Cluster& into = clusters[bestA];
        const Cluster& from = clusters[bestB];
        into.pixels += from.pixels;
        into.sumR += from.sumR;
        into.sumG += from.sumG;
        into.sumB += from.sumB;
        // bestB is always above bestA, so erasing it does not shift the merged cluster.
        clusters.erase(clusters.begin() + std::ptrdiff_t(bestB));
    }

    std::vector<Rgb> out;
    out.reserve(clusters.size());
    for (const Cluster& c : clusters) {
        // Adding half the divisor rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 =
        // 4.
        const uint64_t half = c.pixels / 2;
        out.push_back({uint8_t((c.sumR + half) / c.pixels), uint8_t((c.sumG + half) / c.pixels),
            uint8_t((c.sumB + half) / c.pixels)});
    }
    return out;
}

} // namespace tessaly::gif
