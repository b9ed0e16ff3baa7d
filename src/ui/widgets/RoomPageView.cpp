/*
 * Builds the rooms page in three columns: the room grid with a typed room name and Add, Change and
 * Delete buttons, the parameter grid of the current room with the duo-tone box, and a hidden
 * choice panel above the style picture. Each user event goes through guardedAction (or guarded in
 * the key filter) to TRoomsPage, and most handlers then emit changed(). refresh() rebuilds every
 * widget from the logic, and the refreshing_ flag keeps the grid and check box signals that this
 * rebuild raises from being sent back to the logic. choiceParm_ ties the open choice list to the
 * parameter number it was opened for, and it is 0 while the panel is hidden.
 */
#include "ui/widgets/RoomPageView.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lumenta {

namespace {

// Makes a table that cannot be edited and selects one whole row at a time; the style sheet draws a
// highlight border while the grid has the focus.
QTableWidget* readOnlyGrid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(static_cast<int>(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->setTabKeyNavigation(false);  // Tab leaves the grid; the arrows move in it
    g->setWordWrap(false);
    g->setStyleSheet("QTableWidget:focus { border: 2px solid palette(highlight); }");
    return g;
}

// Both columns of a row carry the same key under Qt::UserRole, so the handlers read the room id or
// parameter number from column 0 alone.
QTableWidgetItem* cell(const std::string& text, int key) {
    auto* it = new QTableWidgetItem(QString::fromStdString(text));
    it->setData(Qt::UserRole, key);
    it->setToolTip(it->text());  // a cut text shows whole
    return it;
}

}  // namespace

RoomPageView::RoomPageView(TRoomsPage& logic, UserPort& port, QWidget* parent)
    : QWidget(parent), logic_(logic), port_(port) {
    setObjectName("RoomsPage");
    auto* lay = new QHBoxLayout(this);

    // The rooms of the quote.
    auto* left = new QVBoxLayout;
    // Column 0 shows the room number and column 1 the name; both keep the room id as their key.
    rooms_ = readOnlyGrid(this, "RoomNameGrid", {"No", " Room Name"});
    rooms_->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    rooms_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    rooms_->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(rooms_, 1);
    auto* boxLabel = new QLabel("&Room name:", this);
    roomBox_ = new QComboBox(this);
    roomBox_->setObjectName("RoomAddBox");
    roomBox_->setEditable(true);
    // With NoInsert, the typed name stays only in the edit line; it is not added to the list, and
    // the buttons read it with currentText().
    roomBox_->setInsertPolicy(QComboBox::NoInsert);
    roomBox_->setMaxVisibleItems(10);
    roomBox_->lineEdit()->setPlaceholderText(TRoomsPage::kRoomBoxHint);
    roomBox_->setToolTip(TRoomsPage::kRoomBoxHint);
    boxLabel->setBuddy(roomBox_);
    left->addWidget(boxLabel);
    left->addWidget(roomBox_);
    addRoom_ = new QPushButton("&Add Room", this);
    addRoom_->setObjectName("AddRoomBtn");
    changeRoom_ = new QPushButton("&Change Room Name", this);
    changeRoom_->setObjectName("ChangeRoomBtn");
    deleteRoom_ = new QPushButton("&Delete Room", this);
    deleteRoom_->setObjectName("DelRoomBtn");
    for (QPushButton* b : {addRoom_, changeRoom_, deleteRoom_})
        left->addWidget(b);
    lay->addLayout(left, 2);

    // The parameters of the current room.
    auto* middle = new QVBoxLayout;
    roomPanel_ = new QLabel(this);
    roomPanel_->setObjectName("RoomPanel");
    QFont bold = roomPanel_->font();
    bold.setBold(true);
    roomPanel_->setFont(bold);
    middle->addWidget(roomPanel_);
    parms_ = readOnlyGrid(this, "RoomParmGrid", {"Room Parameter", "Selection"});
    parms_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    parms_->horizontalHeader()->setStretchLastSection(true);
    parms_->setToolTip("Enter or double-click a parameter to choose it.");
    auto* parmLabel = new QLabel("Room &Parameters (Enter to choose):", this);
    parmLabel->setBuddy(parms_);
    middle->addWidget(parmLabel);
    middle->addWidget(parms_, 1);
    duoTone_ = new QCheckBox("Is this a Duotone Room? (If Yes, Check the Box)", this);
    duoTone_->setObjectName("xbDuoTone");
    middle->addWidget(duoTone_);
    lay->addLayout(middle, 4);

    // The choice list of the picked parameter above the style picture.
    auto* right = new QVBoxLayout;
    choicePanel_ = new QWidget(this);
    auto* cl = new QVBoxLayout(choicePanel_);
    cl->setContentsMargins(0, 0, 0, 0);
    choiceTitle_ = new QLabel(choicePanel_);
    choices_ = new QListWidget(choicePanel_);
    choices_->setObjectName("ParmChoiceList");
    choices_->setToolTip("Enter or double-click takes a choice; Esc goes back to the parameters.");
    choiceTitle_->setBuddy(choices_);
    choiceReason_ = new QLabel(choicePanel_);
    choiceReason_->setObjectName("ChoiceReason");
    choiceReason_->setWordWrap(true);
    cl->addWidget(choiceTitle_);
    cl->addWidget(choices_, 1);
    cl->addWidget(choiceReason_);
    // Stays hidden until a parameter is picked; hideChoices() hides it again.
    choicePanel_->hide();
    right->addWidget(choicePanel_, 3);
    pictureArea_ = new QScrollArea(this);
    pictureArea_->setObjectName("ImagePanel");
    pictureArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Created without a parent; setWidget below gives it to the scroll area.
    picture_ = new QLabel;
    picture_->setObjectName("Image1");
    pictureArea_->setWidget(picture_);
    pictureArea_->setFocusPolicy(Qt::NoFocus);
    imageShown_ = new QLabel(this);
    imageShown_->setObjectName("lblImageShown");
    disclaimer_ = new QLabel(TRoomsPage::kImageDisclaimer, this);
    disclaimer_->setObjectName("memImageDisclaimer");
    disclaimer_->setWordWrap(true);
    right->addWidget(pictureArea_);
    right->addWidget(imageShown_);
    right->addWidget(disclaimer_);
    right->addStretch();
    lay->addLayout(right, 3);

    setTabOrder(rooms_, roomBox_);
    setTabOrder(roomBox_, addRoom_);
    setTabOrder(addRoom_, changeRoom_);
    setTabOrder(changeRoom_, deleteRoom_);
    setTabOrder(deleteRoom_, parms_);
    setTabOrder(parms_, choices_);
    setTabOrder(choices_, duoTone_);

    // refresh() calls setRowCount and setCurrentCell, which raise this signal, so the handler
    // skips while refreshing_ is set and also when the row is -1 or empty. A new room closes the
    // choice list, because that list belonged to a parameter of the old room.
    connect(rooms_, &QTableWidget::currentCellChanged, this,
            guardedAction(port_, [this](int row, int, int, int) {
                if (refreshing_ || row < 0 || !rooms_->item(row, 0)) return;
                hideChoices();
                logic_.RoomNameGridSelect(rooms_->item(row, 0)->data(Qt::UserRole).toInt());
                emit changed();
            }));
    // The button states follow every keystroke in the room name box.
    connect(roomBox_, &QComboBox::editTextChanged, this,
            guardedAction(port_, [this](const QString&) { updateRoomButtons(); }));
    connect(addRoom_, &QPushButton::clicked, this, guardedAction(port_, [this] {
                // The box is cleared only when the logic accepts the name. changed() is emitted
                // either way, and the focus then moves to the parameters of the room.
                if (logic_.AddRoomBtnClick(roomBox_->currentText().toStdString())) roomBox_->setEditText({});
                emit changed();
                parms_->setFocus();
            }));
    connect(changeRoom_, &QPushButton::clicked, this, guardedAction(port_, [this] {
                if (logic_.ChangeRoomBtnClick(roomBox_->currentText().toStdString()))
                    roomBox_->setEditText({});
                emit changed();
            }));
    connect(deleteRoom_, &QPushButton::clicked, this, guardedAction(port_, [this] {
                hideChoices();
                logic_.DelRoomBtnClick();
                emit changed();
            }));
    connect(parms_, &QTableWidget::cellDoubleClicked, this,
            guardedAction(port_, [this](int, int) { parmPicked(); }));
    connect(parms_, &QTableWidget::currentCellChanged, this, guardedAction(port_, [this](int, int, int, int) {
                // The list belongs to the parameter it was opened for.
                if (!refreshing_ && choicePanel_->isVisible() && currentParmNo() != choiceParm_)
                    hideChoices();
            }));
    connect(choices_, &QListWidget::itemActivated, this,
            guardedAction(port_, [this](QListWidgetItem*) { choicePicked(); }));
    // The reason label shows the tooltip of the highlighted choice. showChoices sets a tooltip
    // only on blocked choices, so an allowed choice leaves the label empty.
    connect(choices_, &QListWidget::currentItemChanged, this,
            guardedAction(port_, [this](QListWidgetItem* item, QListWidgetItem*) {
                choiceReason_->setText(item ? item->toolTip() : QString());
            }));
    connect(duoTone_, &QCheckBox::toggled, this, guardedAction(port_, [this](bool on) {
                // setChecked in refresh() also raises toggled; the guard keeps that from reaching
                // the logic as a click.
                if (refreshing_) return;
                logic_.xbDuoToneClick(on);
                emit changed();
            }));
    // eventFilter handles Enter and F4 on the parameter grid and Esc in the choice list.
    parms_->installEventFilter(this);
    choices_->installEventFilter(this);
}

// Returns 0 when no row is current; parmPicked treats any value of 0 or less as nothing picked.
int RoomPageView::currentParmNo() const {
    const int row = parms_->currentRow();
    QTableWidgetItem* it = row >= 0 ? parms_->item(row, 0) : nullptr;
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

// The order matters: the current parameter number is read before the grid is refilled, so that the
// same parameter can be selected again afterwards. The choice list is rebuilt only while it is
// visible, and the flag is cleared only after the picture has been updated.
void RoomPageView::refresh() {
    refreshing_ = true;
    const int roomId = logic_.currentRoomId();
    const auto rooms = logic_.rooms();
    rooms_->setRowCount(static_cast<int>(rooms.size()));
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        const RoomEntry& e = rooms[static_cast<std::size_t>(r)];
        rooms_->setItem(r, 0, cell(e.roomNo, e.roomId));
        rooms_->item(r, 0)->setTextAlignment(Qt::AlignCenter);
        rooms_->setItem(r, 1, cell(e.name, e.roomId));
        // Reselects the logic's current room. This happens while refreshing_ is set, so the
        // selection handler does not call RoomNameGridSelect again.
        if (e.roomId == roomId) rooms_->setCurrentCell(r, 1);
    }
    const QString typed = roomBox_->currentText();
    {
        // Keeps the text the user is typing across the reload; blocking signals stops clear() and
        // addItem from raising editTextChanged for each step.
        const QSignalBlocker block(roomBox_);
        roomBox_->clear();
        for (const std::string& n : logic_.fLoadRoomNames())
            roomBox_->addItem(QString::fromStdString(n));
        roomBox_->setEditText(typed);
    }
    updateRoomButtons();

    // Called before the caption and parameter rows are read below.
    logic_.pUpdateRoomScreen();
    // With room id 0 (no current room) the caption stays empty.
    roomPanel_->setText(roomId ? QString::fromStdString(logic_.roomPanelCaption()) : QString());
    const int parmNo = currentParmNo();
    const auto rows = logic_.rows();
    parms_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const RoomParmRow& p = rows[static_cast<std::size_t>(r)];
        parms_->setItem(r, 0, cell(p.name, p.parmNo));
        parms_->item(r, 0)->setData(kCodeRole, QString::fromStdString(p.code));
        parms_->setItem(r, 1, cell(p.selection, p.parmNo));
        if (p.parmNo == parmNo) parms_->setCurrentCell(r, 0);
    }
    // If the remembered parameter is gone, the first row becomes current so that Enter always has
    // a row to act on.
    if (parms_->currentRow() < 0 && !rows.empty()) parms_->setCurrentCell(0, 0);
    duoTone_->setEnabled(logic_.duoToneEnabled());
    duoTone_->setChecked(logic_.duoTone());
    if (choicePanel_->isVisible()) showChoices(choiceParm_);
    showPicture();
    refreshing_ = false;
}

void RoomPageView::updateRoomButtons() {
    // Text made only of spaces trims to empty and disables Add and Change; whether Delete is
    // enabled is decided by the logic from the same trimmed text.
    const std::string typed = roomBox_->currentText().trimmed().toStdString();
    addRoom_->setEnabled(!typed.empty());
    changeRoom_->setEnabled(!typed.empty());
    deleteRoom_->setEnabled(logic_.fDeleteRoomEnabled(typed));
}

void RoomPageView::showPicture() {
    std::string caption;
    // fStyleImage fills in caption as an out parameter; an empty image, or bytes QPixmap cannot
    // decode, count as no picture.
    const Bytes image = logic_.fStyleImage(caption);
    QPixmap pixmap;
    if (image.empty() || !pixmap.loadFromData(image.data(), static_cast<uint>(image.size()))) {
        // No picture for this style: the whole picture group stays hidden.
        for (QWidget* w : std::initializer_list<QWidget*>{pictureArea_, imageShown_, disclaimer_})
            w->hide();
        return;
    }
    picture_->setPixmap(pixmap);
    picture_->resize(pixmap.size());
    // The panel is as tall as the picture, at most 364 pixels; a taller one scrolls.
    const int frame = 2 * pictureArea_->frameWidth();
    pictureArea_->setFixedHeight(
        std::min(364, pixmap.height() + frame + (pixmap.width() + frame > pictureArea_->width() ? 16 : 0)));
    imageShown_->setText(QString::fromStdString(caption));
    for (QWidget* w : std::initializer_list<QWidget*>{pictureArea_, imageShown_, disclaimer_})
        w->show();
}

void RoomPageView::parmPicked() {
    // The declaration explains what a pick does; here a true result from pRoomParmSelected opens
    // the list and moves the focus into it, and false closes any open list. changed() is emitted
    // in both cases.
    const int parmNo = currentParmNo();
    if (parmNo <= 0) return;
    if (logic_.pRoomParmSelected(parmNo)) {
        showChoices(parmNo);
        choices_->setFocus();
    } else {
        hideChoices();
    }
    emit changed();
}

void RoomPageView::showChoices(int parmNo) {
    // The parameter name is found by scanning the grid for a row with this number; if there is
    // none, the title shows no name.
    choiceParm_ = parmNo;
    QString name;
    for (int r = 0; r < parms_->rowCount(); ++r)
        if (parms_->item(r, 0)->data(Qt::UserRole).toInt() == parmNo) name = parms_->item(r, 0)->text();
    choiceTitle_->setText("&Choices for " + name + ":");
    // Remembers the highlighted choice number so that a refresh can rebuild the list without
    // moving the highlight; otherwise the first choice is highlighted.
    const int before = choices_->currentItem() ? choices_->currentItem()->data(Qt::UserRole).toInt() : 0;
    choices_->clear();
    for (const RoomChoiceItem& c : logic_.choices(parmNo)) {
        auto* it = new QListWidgetItem(QString::fromStdString(c.name), choices_);
        it->setData(Qt::UserRole, c.choiceNo);
        it->setData(kCodeRole, QString::fromStdString(c.abbrev));
        if (!c.allowed()) {
            // Listed so the dealer sees why; taking it only beeps.
            it->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            it->setToolTip(QString::fromStdString(c.reason));
        }
        if (c.choiceNo == before) choices_->setCurrentItem(it);
    }
    if (!choices_->currentItem() && choices_->count() > 0) choices_->setCurrentRow(0);
    choicePanel_->show();
}

void RoomPageView::hideChoices() {
    // With choiceParm_ at 0, choicePicked ignores any late activation in the hidden list.
    choiceParm_ = 0;
    choicePanel_->hide();
}

void RoomPageView::choicePicked() {
    QListWidgetItem* it = choices_->currentItem();
    if (!it || choiceParm_ <= 0) return;
    // When the logic refuses the choice, the list stays open with the focus, so the user can pick
    // another one.
    if (!logic_.pRoomParmChoiceSelected(choiceParm_, it->data(Qt::UserRole).toInt()))
        return;  // blocked: a beep
    hideChoices();
    emit changed();
    parms_->setFocus();
}

// Only key presses are handled here. Each handled key returns true so that the grid or list does
// not also act on it.
bool RoomPageView::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (o == parms_ && (enter || key == Qt::Key_F4)) {
        // Not connected through guardedAction, so it is wrapped in guarded directly.
        guarded(port_, [this] { parmPicked(); });
        return true;
    }
    // Esc closes the list and returns the focus to the parameter grid.
    if (o == choices_ && key == Qt::Key_Escape) {
        hideChoices();
        parms_->setFocus();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace lumenta
