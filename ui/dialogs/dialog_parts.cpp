#include "ui/dialogs/dialog_parts.h"

#include "engine/records/records_game.h"
#include "platform/colors.h"
#include "ui/window/announce.h"
#include "ui/pictures/fonts.h"
#include "ui/pictures/game_text.h"

namespace talvar::ui {

namespace colors = platform::colors;

QColor SideFormColor(Word side) { return side == kFrance ? colors::Blue : colors::Gray; }

platform::LabelEffect* DialogCaption(QWidget* parent, int x, int y, int width, int height,
                                     const QString& text, int pixelSize) {
    auto* l = new platform::LabelEffect(parent, x, y, width, height, text);
    l->SetFont(TimesFont(pixelSize, true));
    l->SetFontColor(colors::Teal);
    l->SetScheme(platform::EffectScheme::Steel);
    l->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

platform::ListBox* DialogList(QWidget* parent, int x, int y, int width, int height, int rowHeight,
                              const QColor& ground) {
    auto* l = new platform::ListBox(parent, x, y, width, height, rowHeight);
    l->setFont(SansFont(rowHeight <= 13 ? 11 : 12, true));
    platform::SetBackgroundColor(l, ground);
    platform::SetTextColor(l, colors::White);
    return l;
}

void AddRows(platform::ListBox* list, const std::vector<ListRow>& rows) {
    for (const ListRow& r : rows) list->AddItem(GameText(r.text));
}

void Fill(platform::ListBox* list, const std::vector<ListRow>& rows) {
    list->clear();
    AddRows(list, rows);
    list->setEnabled(!rows.empty());
}

}  // namespace talvar::ui
