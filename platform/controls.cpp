/*
 * Thin Qt widget subclasses, each placed at a fixed pixel geometry by its constructor; most relay
 * a Qt signal to an optional std::function callback, connected after setup so construction fires
 * none. Gauge paints from its stored range, value and colours through two static helpers any
 * caller can use. CheckListBox raises settingUp_ around its own check writes so OnClickCheck
 * reports only the player's changes, and resizes its rows whenever the widget resizes.
 */
#include "platform/controls.h"

#include <QFocusEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace talvar::platform {

TrackBar::TrackBar(QWidget* parent, int x, int y, int width, int height, int min, int max,
                   Qt::Orientation orientation)
    : QSlider(orientation, parent) {
    setGeometry(x, y, width, height);
    setRange(min, max);
    setPageStep(1);
    setTickPosition(QSlider::TicksBothSides);
    setTickInterval(1);
    // Vertical bars put their minimum at the top.
    if (orientation == Qt::Vertical) setInvertedAppearance(true);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (OnChange) OnChange(position);
    });
}

Gauge::Gauge(QWidget* parent, int x, int y, int width, int height, int min, int max)
    : QWidget(parent), min_(min), max_(max), value_(min) {
    setGeometry(x, y, width, height);
}

void Gauge::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    update();
}

void Gauge::SetProgress(int value) {
    value_ = value;
    update();
}

void Gauge::SetForeColor(const QColor& color) {
    fore_ = color;
    update();
}

void Gauge::SetBackColor(const QColor& color) {
    back_ = color;
    update();
}

double Gauge::FillFraction(int min, int max, int value) {
    // An empty or reversed range draws empty, which also keeps the division below from being by
    // zero or negative.
    if (max <= min) return 0.0;
    const long long clamped = std::clamp<long long>(value, min, max);
    // Working in long long keeps max - min from overflowing int; with min 0 and max 200, value 250
    // clamps to 200 and gives 1.0, while value 50 gives 0.25.
    return static_cast<double>(clamped - min) / (static_cast<long long>(max) - min);
}

int Gauge::FillWidth(int min, int max, int value, int width) {
    if (width <= 0) return 0;
    // Rounded to nearest: 0.25 of 101 pixels is 25.25, giving 25; a zero or negative width gives
    // 0.
    return static_cast<int>(std::lround(FillFraction(min, max, value) * width));
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    const int filled = FillWidth(min_, max_, value_, width());
    if (filled > 0) painter.fillRect(QRect(0, 0, filled, height()), fore_);
}

ListBox::ListBox(QWidget* parent, int x, int y, int width, int height, int rowHeight)
    : QListWidget(parent), rowHeight_(rowHeight) {
    setGeometry(x, y, width, height);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (OnClick) OnClick(row(item));
    });
}

void ListBox::AddItem(const QString& text) {
    auto* item = new QListWidgetItem(text, this);
    // With uniform item sizes set, this hint fixes the height of every row.
    item->setSizeHint(QSize(0, rowHeight_));
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // The base handler can make a row current without selecting it; clearing that current index
    // keeps ItemIndex at -1.
    if (selectedItems().isEmpty() && currentItem() != nullptr)
        selectionModel()->clearCurrentIndex();
}

void ListBox::ClickRow(int r) {
    if (r < 0 || r >= count() || !isEnabled()) return;
    setCurrentRow(r);
    // setCurrentRow emits no itemClicked, so OnClick is called directly.
    if (OnClick) OnClick(r);
}

CheckListBox::CheckListBox(QWidget* parent, int x, int y, int width, int height, int columns,
                           int rowHeight)
    : QListWidget(parent), columns_(std::max(1, columns)), rowHeight_(rowHeight) {
    setGeometry(x, y, width, height);
    setUniformItemSizes(true);
    if (columns_ > 1) {
        // With wrapping, rows fill one column top to bottom before starting the next, and Adjust
        // lays them out again on resize.
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
    }
    UpdateLayout();
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!settingUp_ && OnClickCheck) OnClickCheck(row(item));
    });
}

int CheckListBox::AddItem(const QString& text, bool checked) {
    // Adding an item and setting its check both emit itemChanged; the flag keeps these from
    // reaching OnClickCheck.
    settingUp_ = true;
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setSizeHint(QSize(ColumnWidth(), rowHeight_));
    settingUp_ = false;
    return count() - 1;
}

bool CheckListBox::Checked(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->checkState() == Qt::Checked;
}

std::vector<bool> CheckListBox::CheckedRows() const {
    std::vector<bool> rows;
    for (int r = 0; r < count(); ++r) rows.push_back(Checked(r));
    return rows;
}

void CheckListBox::SetChecked(int row, bool checked) {
    QListWidgetItem* it = item(row);
    if (!it) return;
    settingUp_ = true;
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    settingUp_ = false;
}

void CheckListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    UpdateLayout();
}

int CheckListBox::ColumnWidth() const {
    // A 300-pixel viewport with 3 columns gives 100; a viewport narrower than the column count
    // still gives 1.
    return std::max(1, viewport()->width() / columns_);
}

void CheckListBox::UpdateLayout() {
    const int columnWidth = ColumnWidth();
    if (columns_ > 1) setGridSize(QSize(columnWidth, rowHeight_));
    for (int r = 0; r < count(); ++r) item(r)->setSizeHint(QSize(columnWidth, rowHeight_));
}

Memo::Memo(QWidget* parent, int x, int y, int width, int height) : QPlainTextEdit(parent) {
    setGeometry(x, y, width, height);
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QStringList Memo::Lines() const {
    // Splitting an empty text would give one empty line, so an empty memo returns no lines.
    if (document()->isEmpty()) return {};
    return toPlainText().split(QLatin1Char('\n'));
}

UpDownEdit::UpDownEdit(QWidget* parent, int x, int y, int width, int height, int min, int max,
                       int step)
    : QSpinBox(parent) {
    setGeometry(x, y, width, height);
    setRange(min, max);
    setSingleStep(step);
    connect(this, &QSpinBox::valueChanged, this, [this](int position) {
        if (OnChange) OnChange(position);
    });
}

ComboBox::ComboBox(QWidget* parent, int x, int y, int width, int height,
                   const QStringList& items)
    : QComboBox(parent) {
    setGeometry(x, y, width, height);
    addItems(items);
    // Connected after addItems, so filling the list does not fire OnChange for the first item.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (OnChange) OnChange(index);
    });
}

}  // namespace talvar::platform
