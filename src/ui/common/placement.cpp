/*
 * Moves each control of a table to its place, resizing it only when the rectangle has a size.
 */
#include "ui/common/placement.h"

#include <QWidget>

namespace common {

void PlaceAll(std::initializer_list<Place> table)
{
    for (const Place& place : table) {
        if (place.rect.size().isEmpty())
            place.control->move(place.rect.topLeft());
        else
            place.control->setGeometry(place.rect);
    }
}

} // namespace common
