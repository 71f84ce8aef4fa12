/*
 * Makes a top-level window whose single content page comes from the page factory and fills it edge
 * to edge.
 */
#include "shell/SecondaryWindow.h"

#include "core/Identification.h"
#include "shell/PageFactory.h"

#include <QVBoxLayout>

SecondaryWindow::SecondaryWindow(const QString &identifier, const QString &contentIdentifier, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    identify(this, identifier);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = PageFactory::instantiate(contentIdentifier, this);
    if (m_content) {
        layout->addWidget(m_content);
        // The factory hides every page made with a parent, so the content has to be shown here.
        m_content->show();
    }
    resize(520, 360);
}
