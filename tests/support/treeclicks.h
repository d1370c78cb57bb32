#pragma once
// Clicking a row's check box in a tree list: where the view's delegate looks
// for the click, as the current style lays the row out.

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QtTest>

namespace TreeClicks {

inline QRect checkBoxOf(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QStyleOptionViewItem opt;
    opt.initFrom(tree);
    opt.rect = tree->visualItemRect(item);
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->text(0);
    opt.checkState = item->checkState(0);
    opt.widget = tree;
    return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
}

inline void clickCheckBox(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, checkBoxOf(tree, item).center());
}

} // namespace TreeClicks
