#pragma once
// What the engine needs of a popup menu; the window layer adapts its combo
// boxes to it, and ListPopup serves tests and working copies.

#include <QStringList>

class PopupMenu {
public:
    virtual ~PopupMenu() = default;
    virtual void removeAllRows() = 0;
    // Appends the texts as rows in order; selects no row and emits nothing.
    virtual void addRows(const QStringList& rows) = 0;
    virtual int rowCount() const = 0;
    virtual QString rowText(int row) const = 0;
};

class ListPopup final : public PopupMenu {
public:
    void removeAllRows() override { rows.clear(); }
    void addRows(const QStringList& more) override { rows += more; }
    int rowCount() const override { return static_cast<int>(rows.size()); }
    QString rowText(int row) const override { return rows.value(row); }

    QStringList rows;
};
