// Mouse input on the map view and the order buttons of the main window: the
// handlers hand each click or press to the order-entry rules and show what
// they answer. The pick buttons change the map view's cursor.
#pragma once

#include <QCursor>

namespace talvar::ui {

// The map view's cursor for a pick: 2 the army's objective, 3 a corps'
// objective or retreat town, 4 a division's objective; any other number the
// ordinary arrow.
QCursor MapCursor(int number);

}  // namespace talvar::ui
