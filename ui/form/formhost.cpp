/*
 * makeFactory passes the current m_root and m_controls to the factory, so makeFormRoot must run
 * first.
 */
#include "ui/form/formhost.h"

#include <QWidget>

QWidget* FormHost::makeFormRoot(QWidget* window, QSize size)
{
    m_root = new QWidget(window);
    m_root->setObjectName(QStringLiteral("formRoot"));
    m_root->setGeometry(QRect(QPoint(0, 0), size));
    m_root->setFixedSize(size);
    return m_root;
}

FormFactory& FormHost::makeFactory()
{
    m_factory = std::make_unique<FormFactory>(m_root, m_controls);
    return *m_factory;
}
