#pragma once
// A tab bar over a stack of pages. Unlike QTabWidget every page keeps one
// fixed origin (just below the tab bar, inside the frame) whatever the
// current tab, so controls can be placed on a page before anything is shown
// and stay at the window coordinates their form gives them.

#include <QStringList>
#include <QWidget>
#include <vector>

class QTabBar;

class TabPanel : public QWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent = nullptr);

    // Replaces the tabs with one page per caption; shows the first.
    void setTabs(const QStringList& captions);
    int count() const { return static_cast<int>(m_pages.size()); }
    // The page of tab index (from 0). Throws OutOfBoundsException past the last.
    QWidget* page(int index) const;
    // The index of page, or -1 when it is not one of this panel's pages.
    int indexOf(const QWidget* page) const;

    // The tab showing, from 0.
    int value() const { return m_value; }
    // Shows tab index; out of range is refused with OutOfBoundsException.
    void setValue(int index);

    // The small tab style: the tabs take the small interface font.
    void setSmallTabs(bool small);
    bool smallTabs() const { return m_small; }

    QTabBar* tabBar() const { return m_bar; }
    // Where every page lies, in the panel's coordinates.
    QRect pageRect() const;

signals:
    // The user or code chose another tab.
    void valueChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void layoutChildren();
    int barHeight() const;

    QTabBar* m_bar;
    std::vector<QWidget*> m_pages;
    int m_value = 0;
    bool m_small = false;
};
