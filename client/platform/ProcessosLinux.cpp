/*
 * Lists this user's processes by reading /proc and ends one with SIGKILL. listar() names each
 * process from its exe link, or from its comm file when that link cannot be read.
 */
#include "client/platform/ProcessosLinux.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<Processos> Processos::criar() {
    return std::make_unique<ProcessosLinux>();
}

std::vector<Processos::Processo> ProcessosLinux::listar() {
    std::vector<Processo> r;
    const uid_t eu = getuid();
    const QDir proc(QStringLiteral("/proc"));
    const auto entradas = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entradas) {
        bool numero = false;
        const qint64 pid = e.toLongLong(&numero);
        // Skips /proc entries that are not process numbers, such as self or sys.
        if (!numero) continue;
        const QByteArray pasta = QByteArrayLiteral("/proc/") + e.toLatin1();
        struct stat st {};
        // A process whose folder has gone or that belongs to another user is left out.
        if (::stat(pasta.constData(), &st) != 0 || st.st_uid != eu) continue;
        // The executable's file name; a process whose exe cannot be read (ended, kernel
        // thread) falls back to its command name.
        QString nome = QFileInfo(QFile::symLinkTarget(QString::fromLatin1(pasta) + "/exe")).fileName();
        // Drops the 10-character suffix the kernel appends when the executable was deleted or
        // replaced on disk, so "VORA (deleted)" still reads as "VORA".
        if (nome.endsWith(QStringLiteral(" (deleted)"))) nome.chop(10);
        if (nome.isEmpty()) {
            QFile comm(QString::fromLatin1(pasta) + "/comm");
            if (comm.open(QIODevice::ReadOnly)) nome = QString::fromUtf8(comm.readAll()).trimmed();
        }
        if (!nome.isEmpty()) r.push_back({pid, nome.toStdString()});
    }
    return r;
}

bool ProcessosLinux::terminar(int64_t pid) {
    // Zero and negative pids are refused, since kill() would then signal a whole process group.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}
