#pragma once

#include <QObject>
#include <QtGlobal>

#include <memory>

// The child of `parent` of type T with the object name `name` (the names are
// observable: accessibility tools and tests reach widgets by them). A missing child
// ends the run, as every later step would use it.
template <typename T> T *namedChild(const QObject *parent, const char *name)
{
    T *child = parent ? parent->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}

template <typename T, typename Owner>
T *namedChild(const std::unique_ptr<Owner> &parent, const char *name)
{
    return namedChild<T>(parent.get(), name);
}
