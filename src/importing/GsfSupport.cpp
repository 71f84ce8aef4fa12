/*
 * Wraps libgsf for reading container files. Initialisation runs once per process. Objects are held
 * by unique_ptr with a deleter that drops a GObject reference. Members are found by
 * slash-separated path and read whole under a size cap. memoryInput and child hand out owned Ptr
 * values, while readAll only borrows its input.
 */
#include "importing/GsfSupport.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <QList>

#include <mutex>
#include <vector>

namespace GsfSupport {

void ensureInitialised()
{
    static std::once_flag once;
    // call_once makes concurrent first callers wait for a single gsf_init, and later callers skip
    // it.
    std::call_once(once, [] { gsf_init(); });
}

void Unref::operator()(void *object) const
{
    // Null is accepted so that an empty Ptr can be destroyed or reset.
    if (object)
        g_object_unref(object);
}

Ptr<GsfInput> memoryInput(const QByteArray &bytes)
{
    ensureInitialised();
    // FALSE tells libgsf not to free the bytes, which is why the caller's array must outlive the
    // input.
    return Ptr<GsfInput>(gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.constData()),
                                              gsf_off_t(bytes.size()), FALSE));
}

Ptr<GsfInput> child(GsfInfile *container, const QByteArray &path)
{
    // "word/document.xml" splits into two names; an empty segment from a leading or doubled slash
    // is looked up like any other name.
    const QList<QByteArray> parts = path.split('/');
    std::vector<Ptr<GsfInput>> folders; // kept alive while descending
    GsfInfile *folder = container;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!folder)
            return {};
        Ptr<GsfInput> next(gsf_infile_child_by_name(folder, parts[i].constData()));
        if (!next)
            return {};
        if (i + 1 == parts.size())
            return next;
        // A member in the middle of the path that is not a folder leaves folder null, and the next
        // step returns nothing.
        folder = GSF_IS_INFILE(next.get()) ? GSF_INFILE(next.get()) : nullptr;
        // Owning each folder here keeps the folder pointer valid until the member below it has
        // been taken.
        folders.push_back(std::move(next));
    }
    return {};
}

std::optional<QByteArray> readAll(GsfInput *input, qint64 cap)
{
    const gsf_off_t size = gsf_input_size(input);
    if (size < 0 || size > cap)
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // Member sizes come from the container's directory; reading fails when the data
    // behind them is missing, so a lying directory ends here rather than in a buffer overrun.
    constexpr gsf_off_t chunk = 1 << 20;
    gsf_off_t done = 0;
    while (done < size) {
        // A 2.5 MiB member is read as 1 MiB, then 1 MiB, then 0.5 MiB.
        const gsf_off_t n = qMin(chunk, size - done);
        if (!gsf_input_read(input, size_t(n), reinterpret_cast<guint8 *>(bytes.data() + done)))
            return std::nullopt;
        done += n;
    }
    return bytes;
}

} // namespace GsfSupport
