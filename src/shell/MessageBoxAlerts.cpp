#include "shell/MessageBoxAlerts.h"

#include "core/Localisation.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxAlerts::showAlert(const QString &messageKey, const QString &informativeKey)
{
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("standardAlert"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(L(messageKey));
    box.setInformativeText(L(informativeKey));
    box.addButton(L("OK"), QMessageBox::AcceptRole);
    box.exec();
}
