// Value semantics and drawing of the vector-object list.
#include "document/VectorObject.h"

#include "document/ProgrammingError.h"

#include <QPainter>

namespace tessaly {

VectorObjectList::VectorObjectList(const VectorObjectList& other)
{
    appendCopies(other);
}

VectorObjectList& VectorObjectList::operator=(const VectorObjectList& other)
{
    if (this != &other) {
        VectorObjectList copy(other);
        m_objects = std::move(copy.m_objects);
    }
    return *this;
}

const VectorObject& VectorObjectList::at(int index) const
{
    checkIndex(index, count(), "VectorObjectList::at");
    return *m_objects[size_t(index)];
}

VectorObject& VectorObjectList::at(int index)
{
    checkIndex(index, count(), "VectorObjectList::at");
    return *m_objects[size_t(index)];
}

void VectorObjectList::append(std::unique_ptr<VectorObject> object)
{
    if (!object)
        throw ProgrammingError("VectorObjectList::append: null object");
    m_objects.push_back(std::move(object));
}

void VectorObjectList::insert(int index, std::unique_ptr<VectorObject> object)
{
    checkIndex(index, count() + 1, "VectorObjectList::insert");
    if (!object)
        throw ProgrammingError("VectorObjectList::insert: null object");
    m_objects.insert(m_objects.begin() + index, std::move(object));
}

std::unique_ptr<VectorObject> VectorObjectList::take(int index)
{
    checkIndex(index, count(), "VectorObjectList::take");
    auto object = std::move(m_objects[size_t(index)]);
    m_objects.erase(m_objects.begin() + index);
    return object;
}

void VectorObjectList::appendCopies(const VectorObjectList& other)
{
    m_objects.reserve(m_objects.size() + other.m_objects.size());
    for (const auto& object : other.m_objects)
        m_objects.push_back(object->clone());
}

void VectorObjectList::drawAll(QPainter& painter) const
{
    for (const auto& object : m_objects) {
        if (!object->visible)
            continue;
        painter.save();
        object->draw(painter);
        painter.restore();
    }
}

} // namespace tessaly
