// Pieces shared by the game's list dialogs: their captions, buttons and
// lists in the house style, and the side's form colour.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

#include "conduct/dialog_lists.h"
#include "engine/records/types.h"
#include "platform/buttons.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/labels.h"
#include "platform/panels.h"
#include "ui/window/announce.h"

namespace talvar::ui {

// Blue for the French side, grey otherwise.
QColor SideFormColor(Word side);

// A caption drawn in teal with a steel shadow.
platform::LabelEffect* DialogCaption(QWidget* parent, int x, int y, int width, int height,
                                     const QString& text, int pixelSize = 16);
// A list of white rows on a dark ground.
platform::ListBox* DialogList(QWidget* parent, int x, int y, int width, int height, int rowHeight,
                              const QColor& ground = QColor(16, 24, 40));
// Appends the rows' texts to the list.
void AddRows(platform::ListBox* list, const std::vector<ListRow>& rows);
// Replaces the list's rows; an empty list is disabled.
void Fill(platform::ListBox* list, const std::vector<ListRow>& rows);

}  // namespace talvar::ui
