#pragma once
// A control array: controls of one kind sharing one name, told apart by an
// index from 0, all sending their events to one handler that receives the
// member. Members made by the form keep their own index; a member made at
// run time starts as a copy of the template (the array's first member made)
// and takes the next index.

#include "engine/core/errors.h"
#include "ui/form/formtable.h"

#include <QString>
#include <QWidget>

template <typename T>
class ControlArray {
public:
    ControlArray() = default;
    ControlArray(FormFactory* factory, QString name) : m_factory(factory), m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // The member with that index, or nullptr when the array has none.
    T* lookup(qint64 index) const
    {
        if (!m_factory)
            return nullptr;
        return qobject_cast<T*>(m_factory->controls().member(m_name, index));
    }

    // The member with that index; past the last member (or below 0) this is
    // an OutOfBoundsException for the caller to handle.
    T& at(qint64 index) const
    {
        T* member = lookup(index);
        if (!member)
            throw OutOfBoundsException(QStringLiteral("%1 has no member %2").arg(m_name).arg(index));
        return *member;
    }

    // Members 0 to count() - 1 exist (the arrays never have gaps).
    qint64 count() const { return m_factory ? m_factory->controls().nextIndex(m_name) : 0; }

    // A new member made from the template, with the template's event binding.
    T& create()
    {
        QWidget* w = checkedRef(m_factory, "form").createMember(m_name);
        return checkedRef(qobject_cast<T*>(w), "member of the control's class");
    }

    // The index of a member as its handler receives it; -1 for another control.
    static qint64 indexOf(const QWidget* member)
    {
        bool ok = false;
        const qint64 index = member ? member->property("Index").toLongLong(&ok) : -1;
        return ok ? index : -1;
    }

private:
    FormFactory* m_factory = nullptr;
    QString m_name;
};
