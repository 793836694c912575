#include "base/SaveWholeFile.h"
#include "base/RegularFile.h"

#include <QSaveFile>

QString SaveWholeFile(const QString &path, const QByteArray &bytes, FileAccess access)
{
    if (QString problem = WriteTargetProblem(path); !problem.isEmpty())
        return problem;
    QSaveFile file(path);
    // Unbuffered, so that a failed write (a full disk) is seen by commit(), which then keeps the
    // old file; a buffered write fails only in commit's own flush, which commit does not check.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (access == FileAccess::Private &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}
