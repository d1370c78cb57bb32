/*
 * Shows a QTabBar centred across the top with one plain QWidget page per caption below it. Every
 * page is given the same pageRect, and only the current one is visible. setTabs rebuilds the bar
 * and the pages together. setValue switches the visible page and emits valueChanged only on a real
 * change; a click on the bar reaches setValue through currentChanged. Geometry is recomputed on
 * resize, style or font change, and paintEvent draws the tab-widget frame under the bar.
 */
#include "ui/form/tabpanel.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errors.h"
#include "ui/form/formfonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TabPanel::TabPanel(QWidget* parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(false);
    // A failure goes where it always went: the unhandled path.
    connectGuarded(
        m_bar, &QTabBar::currentChanged, this, QStringLiteral("TabPanel-Change"),
        [this](int index) {
            // -1 (no tab) and the tab already shown are ignored, so nothing is emitted for them;
            // an index past the pages is dropped here rather than left for setValue's check to
            // throw inside the slot.
            if (index < 0 || index == m_value || index >= count())
                return;
            setValue(index);
        },
        ErrorReportingProperties::FailurePolicy::Unhandled);
}

void TabPanel::setTabs(const QStringList& captions)
{
    // Deleting a page also deletes every control placed on it, since the page is their Qt parent.
    for (QWidget* p : m_pages)
        delete p;
    m_pages.clear();
    {
        // Without the blocker, adding the first tab makes it current and fires currentChanged
        // while m_pages is still being refilled.
        const QSignalBlocker block(m_bar);
        while (m_bar->count() > 0)
            m_bar->removeTab(0);
        for (const QString& caption : captions) {
            m_bar->addTab(caption);
            auto* p = new QWidget(this);
            p->setObjectName(QStringLiteral("page:%1").arg(caption));
            m_pages.push_back(p);
        }
    }
    // Set directly, so a rebuild never emits valueChanged; with no captions no page is shown.
    m_value = 0;
    m_bar->setCurrentIndex(0);
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == 0);
    layoutChildren();
}

QWidget* TabPanel::page(int index) const { return checkedAt(m_pages, index); }

int TabPanel::indexOf(const QWidget* p) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i] == p)
            return static_cast<int>(i);
    }
    return -1;
}

void TabPanel::setValue(int index)
{
    // Checked first, so an out-of-range index throws before m_value or the bar is touched.
    QWidget* shown = checkedAt(m_pages, index);
    const bool changed = index != m_value;
    m_value = index;
    {
        // Blocked so moving the bar does not re-enter this method through currentChanged.
        const QSignalBlocker block(m_bar);
        m_bar->setCurrentIndex(index);
    }
    // Hide the old page first so its focused control gives the focus up.
    for (QWidget* p : m_pages) {
        if (p != shown)
            p->setVisible(false);
    }
    shown->setVisible(true);
    if (changed)
        emit valueChanged(index);
}

void TabPanel::setSmallTabs(bool small)
{
    m_small = small;
    QFont f = formFont(small ? FormFontName::SmallSystem : FormFontName::System);
    m_bar->setFont(f);
    layoutChildren();
}

int TabPanel::barHeight() const { return m_bar->sizeHint().height(); }

QRect TabPanel::pageRect() const
{
    const int top = barHeight();
    // Clamped to zero height when the panel is shorter than its tab bar.
    return QRect(0, top, width(), std::max(0, height() - top));
}

void TabPanel::layoutChildren()
{
    const QSize hint = m_bar->sizeHint();
    // Centred over the pages, as the platform's tab panels are.
    m_bar->setGeometry(std::max(0, (width() - hint.width()) / 2), 0, std::min(hint.width(), width()), hint.height());
    const QRect r = pageRect();
    for (QWidget* p : m_pages)
        p->setGeometry(r);
}

void TabPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool TabPanel::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        layoutChildren();
    return QWidget::event(event);
}

void TabPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->sizeHint();
    frame.tabBarRect = m_bar->geometry();
    // The frame starts behind the middle of the tabs.
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    // With a bar height of 28 and an overlap of 2, the frame starts at y 26 and reaches the
    // bottom.
    frame.rect = QRect(0, barHeight() - overlap, width(), height() - barHeight() + overlap);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
