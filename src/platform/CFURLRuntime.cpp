/*
 * Keeps each runtime URL as a URLBody holding a cleaned absolute path, a directory flag and a
 * string handle made when the body is built. Equality, hashing and descriptions all go through
 * that string, so two URLs that yield the same string are equal. The body owns one count on the
 * string and releases it when it is destroyed. Creation from a runtime string, a path or a file
 * reference ends in CFURLCreateWithQString.
 */
#include "platform/CFURLRuntime.h"

#include "platform/CFStringRuntime.h"
#include "platform/FileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

class URLBody : public CFRuntimeBody
{
public:
    URLBody(QString path, bool isDirectory) : path(std::move(path)), isDirectory(isDirectory)
    {
        QString text = QUrl::fromLocalFile(this->path).toString(QUrl::FullyEncoded);
        if (isDirectory && !text.endsWith(QLatin1Char('/')))
            text += QLatin1Char('/');
        string = CFStringCreateWithQString(text);
    }
    // Gives back the count taken when the string was made.
    ~URLBody() override { CFRelease(string); }
    bool equals(const CFRuntimeBody &other) const override
    {
        return CFEqual(string, static_cast<const URLBody &>(other).string);
    }
    std::size_t hash() const override { return CFHash(string); }
    QString description() const override { return CFStringGetQString(string); }

    const QString path;
    const bool isDirectory;
    CFTypeRef string = 0;
};

const URLBody *urlBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<URLBody>(ref, CFURLGetTypeID());
}

} // namespace

CFTypeID CFURLGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFURL");
    return id;
}

CFTypeRef CFURLCreateWithQString(const QString &path, bool isDirectory)
{
    // An empty path makes no URL.
    if (path.isEmpty())
        return 0;
    return CFRuntimeCreateInstance(
        CFURLGetTypeID(),
        std::make_unique<URLBody>(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), isDirectory));
}

CFTypeRef CFURLCreateWithFileSystemPath(CFTypeRef path, int pathStyle, bool isDirectory)
{
    bool ok = false;
    const QString text = CFStringGetQString(path, &ok);
    // Only POSIX-style paths are understood.
    if (!ok || pathStyle != kCFURLPOSIXPathStyle)
        return 0;
    return CFURLCreateWithQString(text, isDirectory);
}

CFTypeRef CFURLCreateFromFSRef(const QByteArray &ref)
{
    QString path;
    if (FileManager::resolveRef(ref, path) != FileManager::noErr)
        return 0;
    // Whether the URL is a directory comes from what is at the path now.
    return CFURLCreateWithQString(path, QFileInfo(path).isDir());
}

bool CFURLGetFSRef(CFTypeRef url, QByteArray &ref)
{
    const URLBody *body = urlBody(url);
    return body && FileManager::makeRef(body->path, ref) == FileManager::noErr;
}

CFTypeRef CFURLGetString(CFTypeRef url)
{
    const URLBody *body = urlBody(url);
    // No count is given with the string; a caller that keeps it must retain it.
    return body ? body->string : 0;
}

QString CFURLGetPath(CFTypeRef url)
{
    const URLBody *body = urlBody(url);
    return body ? body->path : QString();
}

bool CFURLHasDirectoryPath(CFTypeRef url)
{
    const URLBody *body = urlBody(url);
    return body && body->isDirectory;
}
