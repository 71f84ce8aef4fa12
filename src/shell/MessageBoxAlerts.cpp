#include "shell/MessageBoxAlerts.h"

#include "core/Localisation.h"
#include "core/SharedValues.h"
#include "core/WindowPalette.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {
// The message box wraps its labels at a width of its own choosing, which puts a
// short sentence on several lines: give each label the narrowest width that keeps
// its text on one line, up to the limit, so long texts wrap evenly at the limit.
void fitToText(QLabel *label)
{
    if (!label || label->text().isEmpty())
        return;
    const int oneLine = label->heightForWidth(QWIDGETSIZE_MAX);
    int width =
        qMin(QFontMetrics(label->font()).horizontalAdvance(label->text()), MessageBoxAlerts::maxLineWidth);
    while (width < MessageBoxAlerts::maxLineWidth && label->heightForWidth(width) > oneLine)
        width += 4;
    label->setMinimumWidth(width);
}
} // namespace

void MessageBoxAlerts::prepare(QMessageBox &box, const QString &messageKey, const QString &informativeKey)
{
    box.setObjectName(QStringLiteral("standardAlert"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(L(messageKey));
    box.setInformativeText(L(informativeKey));
    box.addButton(L("OK"), QMessageBox::AcceptRole);
    // A dialog does not take its parent window's palette: give it the appearance's own.
    box.setPalette(WindowPalette::forAppearance(SharedValues::instance().isDarkAppearance()));
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
        fitToText(box.findChild<QLabel *>(QLatin1String(name)));
}

void MessageBoxAlerts::showAlert(const QString &messageKey, const QString &informativeKey)
{
    QMessageBox box(QApplication::activeWindow());
    prepare(box, messageKey, informativeKey);
    box.exec();
}
