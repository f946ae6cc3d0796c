#include "IniFile.h"

#include "FileReplacement.h"
#include "IniDocument.h"
#include "Platform.h"

#include <memory>
#include <mutex>

namespace {

// The values of the file's bytes as they are now; parsed again only when the
// path or the bytes differ from the last read.
std::shared_ptr<const IniDocument::Index> currentValues(const QByteArray &path)
{
    static std::mutex mutex;
    static QByteArray cachedPath;
    static QByteArray cachedBytes;
    static std::shared_ptr<const IniDocument::Index> cachedValues;

    std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return nullptr;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!cachedValues || cachedPath != path || cachedBytes != *bytes) {
        cachedValues = std::make_shared<const IniDocument::Index>(IniDocument::fromBytes(*bytes).index());
        cachedPath = path;
        cachedBytes = std::move(*bytes);
    }
    return cachedValues;
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    std::optional<QString> value;
    if (const std::shared_ptr<const IniDocument::Index> values = currentValues(pathBytes(m_path)))
        value = values->value(section, key);
    return value.value_or(defaultValue).left(kMaxValueLength);
}
