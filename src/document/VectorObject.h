// Editable vector objects that a frame layer keeps apart from its bitmap until
// they are flattened. The kinds (shapes, lines, text, ...) derive from
// VectorObject; a layer holds them in drawing order in a VectorObjectList.
#pragma once

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

namespace tessaly {

class VectorObject {
public:
    virtual ~VectorObject() = default;

    virtual std::unique_ptr<VectorObject> clone() const = 0;
    // Draws the object in bitmap coordinates.
    virtual void draw(QPainter& painter) const = 0;
    virtual QRectF boundingRect() const = 0;
    virtual QString kindName() const = 0;

    bool visible = true;

protected:
    VectorObject() = default;
    VectorObject(const VectorObject&) = default;
    VectorObject& operator=(const VectorObject&) = default;
};

// An ordered list of objects with value semantics: copying the list copies
// every object, so two layers never share one.
class VectorObjectList {
public:
    VectorObjectList() = default;
    VectorObjectList(const VectorObjectList& other);
    VectorObjectList& operator=(const VectorObjectList& other);
    VectorObjectList(VectorObjectList&&) noexcept = default;
    VectorObjectList& operator=(VectorObjectList&&) noexcept = default;

    int count() const { return int(m_objects.size()); }
    bool isEmpty() const { return m_objects.empty(); }
    const VectorObject& at(int index) const;
    VectorObject& at(int index);

    void append(std::unique_ptr<VectorObject> object);
    void insert(int index, std::unique_ptr<VectorObject> object);
    std::unique_ptr<VectorObject> take(int index);
    void clear() { m_objects.clear(); }
    void appendCopies(const VectorObjectList& other);

    // Draws every visible object in order.
    void drawAll(QPainter& painter) const;

private:
    std::vector<std::unique_ptr<VectorObject>> m_objects;
};

} // namespace tessaly
