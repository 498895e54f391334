// TextPositionForm: moves the text box's origin and shows the text there.
#include "generators/ui/TextPositionForm.h"

#include "editor/ui/CheckerBrush.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

namespace tessaly {

namespace {

// Returns the pointer it was given with its concrete type kept, so a widget can be created, named
// and assigned in one expression.
template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Smallest and largest size of the visible area, whatever the size of the background.
constexpr QSize kMinView(444, 150);
constexpr QSize kMaxView(700, 450); // beyond it the view scrolls

} // namespace

TextPositionForm::TextPositionForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextPositionForm"));
    setModal(true);
    // The label is made without a parent because the scroll area takes ownership of it in
    // setWidget().
    m_view = named(new QLabel, "PreviewImage");
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setCursor(Qt::SizeAllCursor);
    // Dragging is handled in this form's eventFilter(), since a plain QLabel has no drag behaviour
    // of its own.
    m_view->installEventFilter(this);
    m_scroller = new QScrollArea(this);
    m_scroller->setWidget(m_view);
    m_xLabel = new QLabel(this);
    m_yLabel = new QLabel(this);
    m_x = named(new QSpinBox(this), "objPositionEdit1");
    m_y = named(new QSpinBox(this), "objPositionEdit2");
    for (QSpinBox* box : {m_x, m_y}) {
        box->setRange(-animtext::kMaxTextOffset, animtext::kMaxTextOffset);
        connect(box, &QSpinBox::valueChanged, this, &TextPositionForm::redraw);
    }
    m_left = named(new QToolButton(this), "spMoveTextLeft");
    m_right = named(new QToolButton(this), "spMoveTextRight");
    m_up = named(new QToolButton(this), "spMoveTextUp");
    m_down = named(new QToolButton(this), "spMoveTextDown");
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // Each arrow steps from the values now in the spin boxes, so at the end of the range a further
    // click changes nothing.
    connect(m_left, &QToolButton::clicked, this, [this] { moveText(textOrigin() + QPoint(-1, 0)); });
    connect(m_right, &QToolButton::clicked, this, [this] { moveText(textOrigin() + QPoint(1, 0)); });
    connect(m_up, &QToolButton::clicked, this, [this] { moveText(textOrigin() + QPoint(0, -1)); });
    connect(m_down, &QToolButton::clicked, this, [this] { moveText(textOrigin() + QPoint(0, 1)); });
    m_ok = named(new QPushButton(this), "btnOK");
    m_cancel = named(new QPushButton(this), "btnCancel");
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_up, 0, 1, Qt::AlignHCenter);
    layout->addWidget(m_left, 1, 0, Qt::AlignVCenter);
    layout->addWidget(m_scroller, 1, 1);
    layout->addWidget(m_right, 1, 2, Qt::AlignVCenter);
    layout->addWidget(m_down, 2, 1, Qt::AlignHCenter);
    auto* values = new QHBoxLayout;
    values->addWidget(m_xLabel);
    values->addWidget(m_x);
    values->addSpacing(12);
    values->addWidget(m_yLabel);
    values->addWidget(m_y);
    values->addStretch();
    values->addWidget(m_ok);
    values->addWidget(m_cancel);
    layout->addLayout(values, 3, 0, 1, 3);
    retranslate();
}

void TextPositionForm::setPreviewTransitionPosition(const QImage& background, const animtext::AnimTextOptions& options)
{
    m_background = background;
    m_options = options;
    // The lower bound is applied first, then the upper one: a 200 x 600 background gives 444 x 600
    // and then 444 x 450, and its remaining height is reached by scrolling.
    const QSize view = background.size().expandedTo(kMinView).boundedTo(kMaxView);
    m_scroller->setFixedSize(view + QSize(4, 4));
    {
        // With signals blocked, the two setValue() calls do not each start a redraw, the first of
        // them with a new x and an old y. The single redraw() below then sees both values.
        const QSignalBlocker bx(m_x), by(m_y);
        m_x->setValue(options.origin.x());
        m_y->setValue(options.origin.y());
    }
    redraw();
}

// The spin boxes are the one source of the origin; redraw() copies it into the options before it
// renders.
QPoint TextPositionForm::textOrigin() const
{
    return {m_x->value(), m_y->value()};
}

// Shared by the arrow buttons and the drag. Signals are blocked so that a diagonal move renders
// once, not once per axis.
void TextPositionForm::moveText(QPoint origin)
{
    const QSignalBlocker bx(m_x), by(m_y);
    m_x->setValue(origin.x()); // the spin boxes keep it within their range
    m_y->setValue(origin.y());
    redraw();
}

// A null background also turns redraw() into a no-op, so later changes of the spin boxes render
// nothing until a new picture is set.
void TextPositionForm::clearPreview()
{
    m_background = QImage();
    m_view->clear();
}

// Renders from the untouched background each time, so neither the text nor the outline of an
// earlier position remains in the picture.
void TextPositionForm::redraw()
{
    if (m_background.isNull())
        return;
    m_options.origin = textOrigin();
    QImage picture = animtext::renderTextPicture(m_background, m_options);
    // The text box's outline, so a text moved off its letters can be found.
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::green, 1, Qt::DashLine));
    // An empty box stands for the whole background. A one-pixel pen draws a rectangle one pixel
    // wider and higher than its size, so a 100 x 50 box is passed as 99 x 49.
    const QSize box = m_options.box.isEmpty() ? m_background.size() : m_options.box;
    painter.drawRect(QRect(m_options.origin, box - QSize(1, 1)));
    // The painter must let go of the image before its pixels are read for the view.
    painter.end();
    // See-through pixels over the checker, as the canvas shows them.
    m_view->setPixmap(pixmapOverChecker(picture));
    // The scroll area does not resize its widget by default, so the label has to take the pixmap's
    // size itself for the scroll range to be right.
    m_view->adjustSize();
}

// Only events of the picture label are examined. A left press and the moves of a drag are
// consumed; the rest goes on to QDialog.
bool TextPositionForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The drag remembers where it began, both the pointer and the origin, and each move is
        // measured from there.
        m_dragging = true;
        m_dragStart = mouse->position().toPoint();
        m_originAtDrag = textOrigin();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            // With the origin at (10, 20) and the press at (100, 50), a pointer at (130, 45) gives
            // (40, 15). Measuring from the start and not from the last move means that clamping at
            // the range's end adds no drift when the pointer comes back.
            moveText(m_originAtDrag + static_cast<QMouseEvent*>(event)->position().toPoint() - m_dragStart);
            return true;
        }
        break;
    // The release of any button ends the drag, and the event is still passed on.
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TextPositionForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

// Runs at the end of the constructor and again on each language change, so a new visible text
// belongs here and not in the constructor.
void TextPositionForm::retranslate()
{
    setWindowTitle(tr("Change text position"));
    m_xLabel->setText(tr("Position (X):"));
    m_yLabel->setText(tr("Position (Y):"));
    m_left->setToolTip(tr("Move text left"));
    m_right->setToolTip(tr("Move text right"));
    m_up->setToolTip(tr("Move text up"));
    m_down->setToolTip(tr("Move text down"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

} // namespace tessaly
