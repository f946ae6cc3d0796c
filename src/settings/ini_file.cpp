#include "ini_file.h"

#include "file_replacement.h"
#include "ini_document.h"
#include "platform.h"

#include <memory>
#include <mutex>

namespace {

// The document of the file's bytes as they are now; parsed again only when
// the path or the bytes differ from the last read.
std::shared_ptr<const IniDocument> currentDocument(const QByteArray &path)
{
    static std::mutex mutex;
    static QByteArray cachedPath;
    static QByteArray cachedBytes;
    static std::shared_ptr<const IniDocument> cachedDocument;

    std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!cachedDocument || cachedPath != path || cachedBytes != *bytes) {
        cachedDocument = std::make_shared<const IniDocument>(IniDocument::fromBytes(*bytes));
        cachedPath = path;
        cachedBytes = std::move(*bytes);
    }
    return cachedDocument;
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    std::optional<QString> value;
    if (const std::shared_ptr<const IniDocument> document = currentDocument(pathBytes(m_path)))
        value = document->value(section, key);
    return value.value_or(defaultValue).left(kMaxValueLength);
}
