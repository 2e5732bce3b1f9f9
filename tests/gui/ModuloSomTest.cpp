#include "client/platform/PastaRecursos.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaProperty>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

// The sound module keeps the contract TTocadorSom drives it by: a factory that makes an effect
// with the properties source, status (Loading, Ready...) and playing, and the slots play and stop.
TEST(ModuloSom, MakesAnEffectThatLoadsAWaveThroughItsProperties) {
    const QFileInfo arquivo(QStringLiteral(VORA_MODULO_SOM));
    EXPECT_EQ(PastaRecursos::modulo(arquivo.absolutePath(), arquivo.fileName()), arquivo.absoluteFilePath());
    QLibrary modulo(arquivo.absoluteFilePath());
    ASSERT_TRUE(modulo.load()) << modulo.errorString().toStdString();
    using CriarEfeito = QObject* (*)(QObject*);
    auto criar = reinterpret_cast<CriarEfeito>(modulo.resolve("vora_criar_efeito_som"));
    ASSERT_NE(criar, nullptr);
    std::unique_ptr<QObject> efeito(criar(nullptr));
    ASSERT_NE(efeito, nullptr);
    const QMetaObject* mo = efeito->metaObject();
    EXPECT_GE(mo->indexOfSlot("play()"), 0);
    EXPECT_GE(mo->indexOfSlot("stop()"), 0);
    EXPECT_GE(mo->indexOfProperty("playing"), 0);
    const QMetaProperty status = mo->property(mo->indexOfProperty("status"));
    ASSERT_TRUE(status.isEnumType());

    const QString wav = QDir(QStringLiteral(VORA_PASTA_RECURSOS)).filePath("sons/notificacao.wav");
    ASSERT_TRUE(efeito->setProperty("source", QUrl::fromLocalFile(wav)));
    auto estado = [&] {
        return QByteArray(status.enumerator().valueToKey(status.read(efeito.get()).toInt()));
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return estado() != "Loading"; }, 5000));
    EXPECT_EQ(estado(), "Ready");
}
