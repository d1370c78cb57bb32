/*
 * Wraps a QComboBox as a PopupMenu. Every change made from code runs under a QSignalBlocker and
 * then restores the chosen row and the typed text, so no connected handler sees the change.
 */
#include "ui/form/formpopup.h"

#include "engine/core/errors.h"

#include <QComboBox>
#include <QSignalBlocker>

ComboPopup::ComboPopup(QComboBox* box) : m_box(&checkedRef(box, "popup menu")) {}

void ComboPopup::removeAllRows()
{
    const QSignalBlocker block(m_box);
    // The text is read before clear(), because clearing an editable box also empties its edit
    // text.
    const QString typed = m_box->currentText();
    m_box->clear();
    if (m_box->isEditable())
        m_box->setEditText(typed);
}

void ComboPopup::addRows(const QStringList& rows)
{
    const QSignalBlocker block(m_box);
    const int chosen = m_box->currentIndex();
    const QString typed = m_box->currentText();
    // QComboBox chooses the first row of an empty box by itself; undo that.
    m_box->addItems(rows);
    // After removeAllRows the saved index is -1, so the rows just added stay unchosen.
    m_box->setCurrentIndex(chosen);
    if (m_box->isEditable())
        m_box->setEditText(typed);
}

int ComboPopup::rowCount() const { return m_box->count(); }

QString ComboPopup::rowText(int row) const
{
    return row >= 0 && row < m_box->count() ? m_box->itemText(row) : QString();
}

void ComboPopup::selectFromCode(int row)
{
    const QSignalBlocker block(m_box);
    // An out-of-range row becomes -1 and clears the choice. For example, asking for row 5 of a
    // three-row box chooses nothing, rather than keeping the old row.
    m_box->setCurrentIndex(row >= 0 && row < m_box->count() ? row : -1);
}
