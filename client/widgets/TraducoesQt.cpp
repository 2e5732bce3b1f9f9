/*
 * Loads Qt's Brazilian Portuguese catalogue at most once and keeps it in a file-level pointer
 * shared by instalar and remover, so a second install does nothing and remover takes out exactly
 * what instalar added.
 */
#include "client/widgets/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QTranslator* traducao = nullptr;
} // namespace

bool TraducoesQt::instalar() {
    if (traducao) return true;
    // Parented to the application, so it goes with it if remover is never called.
    auto* t = new QTranslator(QCoreApplication::instance());
    // "qt" is the catalogue that pulls in every module's own (qtbase, qtmultimedia, ...).
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}

void TraducoesQt::remover() {
    if (!traducao) return;
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
    traducao = nullptr;
}
