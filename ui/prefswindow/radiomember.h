#pragma once
// A member of one of the Preferences window's radio-button sets: a radio
// button that knows its index in the set from construction on.

#include <QRadioButton>

class RadioMember final : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(qint64 Index READ Index CONSTANT)
public:
    RadioMember(qint64 index, QWidget* parent) : QRadioButton(parent), m_index(index) {}

    qint64 Index() const { return m_index; }

private:
    const qint64 m_index;
};
