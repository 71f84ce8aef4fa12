#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The interface description: creates each page and window by its identifier.
class PageFactory final {
public:
    PageFactory() = delete;

    // A new page or window for `identifier`, with `parent`; nullptr for an unknown identifier.
    static QWidget *instantiate(const QString &identifier, QWidget *parent = nullptr);
    static QStringList identifiers();
};
