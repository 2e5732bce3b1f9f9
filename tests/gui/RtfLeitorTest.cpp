/*
 * Tests TLeitorRtf::carregar, which reads an RTF string into a QTextDocument. The cases cover
 * plain text, escapes, Unicode and code-page bytes, paragraph and line controls, skipped groups,
 * and tolerance of broken input. They also cover font and colour tables, character and block
 * formats, and replacement of earlier content on reload. The helpers texto, formatoDe and blocoCom
 * load or search a document so that each case states only its input and expectation.
 */
#include "client/widgets/TLeitorRtf.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

namespace {

QString texto(const std::string& rtf) {
    // A new document for each call keeps cases independent.
    QTextDocument doc;
    TLeitorRtf::carregar(rtf, doc);
    return doc.toPlainText();
}

// The format of the first fragment whose text contains `trecho`.
QTextCharFormat formatoDe(QTextDocument& doc, const QString& trecho) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(trecho)) return it.fragment().charFormat();
    ADD_FAILURE() << "no fragment with " << trecho.toStdString();
    return {};
}

QTextBlock blocoCom(QTextDocument& doc, const QString& trecho) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(trecho)) return b;
    // ADD_FAILURE marks the test failed and lets it continue with an invalid block.
    ADD_FAILURE() << "no block with " << trecho.toStdString();
    return {};
}

} // namespace

TEST(RtfLeitor, TextoEscapesEParagrafos) {
    struct Caso {
        const char* rtf;
        const char* esperado;
    };
    const Caso casos[] = {
        {R"({\rtf1 Ol\'e1 mundo\par segunda})", "Olá mundo\nsegunda"},
        {R"({\rtf1 chaves \{x\} e barra \\ fim})", "chaves {x} e barra \\ fim"},
        {R"({\rtf1\uc1 a\u231?b\u-3913?c})", "a\u00e7b\uf0b7c"},
        {R"({\rtf1\uc0 x\u8364 y})", "x\u20acy"},
        {R"({\rtf1 \'80\'e7\'c3})", "\u20ac\u00e7\u00c3"},
        {"{\\rtf1 linha1\r\nlinha2}", "linha1linha2"}, // file line ends are not text
        {"{\\rtf1 a\\line b\\tab c}", "a\nb\tc"},
        {R"({\rtf1 {\*\generator qualquer;}vis{\info{\title t}}\'edvel})", "visível"},
        {R"({\rtf1 fim\par })", "fim"}, // trailing empty paragraph dropped
        {"{\\rtf1 t\xc3\xadtulo UTF-8 e \xe9 1252}", "t\u00edtulo UTF-8 e \u00e9 1252"},
        {R"({\rtf1 a\ \par b})", "a\nb"},                            // escaped "\n" text of a body
        {R"({\rtf1 chave}solta} e {aberta)", "chavesolta e aberta"}, // unbalanced: tolerated
        {R"({\rtf1 x\desconhecida12 y\par\pard\qc z})", "xy\nz"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto(c.rtf), QString::fromUtf8(c.esperado)) << c.rtf;
}

TEST(RtfLeitor, FormatosTabelasDeFontesECores) {
    const std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset0 Tahoma;}{\f1\fswiss Ubuntu;}})"
                            R"({\colortbl ;\red200\green0\blue0;\red0\green0\blue255;})"
                            R"(\pard\qc\f1\fs32\b T\'edtulo\b0\par)"
                            R"(\pard\f0\fs20 normal {\i it\'e1lico} {\cf1 vermelho} {\ul sub}\par)"
                            R"({\cb2 fundo}\par})";
    QTextDocument doc;
    TLeitorRtf::carregar(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Título\nnormal itálico vermelho sub\nfundo"));

    const QTextCharFormat titulo = formatoDe(doc, "Título");
    EXPECT_EQ(titulo.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(titulo.fontPointSize(), 16.0);
    EXPECT_EQ(titulo.fontFamilies().toStringList(), QStringList{"Ubuntu"});
    EXPECT_TRUE(blocoCom(doc, "Título").blockFormat().alignment() & Qt::AlignHCenter);

    const QTextCharFormat normal = formatoDe(doc, "normal");
    EXPECT_NE(normal.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 10.0);
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Tahoma"});
    EXPECT_FALSE(blocoCom(doc, "normal").blockFormat().alignment() & Qt::AlignHCenter);

    EXPECT_TRUE(formatoDe(doc, QString::fromUtf8("itálico")).fontItalic());
    // The italic group closed before "vermelho", so its format does not carry over.
    EXPECT_FALSE(formatoDe(doc, "vermelho").fontItalic());
    EXPECT_EQ(formatoDe(doc, "vermelho").foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(formatoDe(doc, "sub").fontUnderline());
    EXPECT_EQ(formatoDe(doc, "fundo").background().color(), QColor(0, 0, 255));
}

TEST(RtfLeitor, RecarregarSubstituiOConteudo) {
    QTextDocument doc;
    TLeitorRtf::carregar(std::string(R"({\rtf1 primeiro})"), doc);
    // The second load replaces the first text instead of appending to it.
    TLeitorRtf::carregar(std::string(R"({\rtf1 segundo})"), doc);
    EXPECT_EQ(doc.toPlainText(), "segundo");
}
