#include "backend/agenda/TArquivoZip.h"

#include <zlib.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {
constexpr size_t kBuffer = 1 << 20;
constexpr uint64_t kLimite = 0xFFFFFFFFull;

void le16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void le32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint16_t r16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t r32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

struct Fechar {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Arquivo = std::unique_ptr<std::FILE, Fechar>;
} // namespace

TArquivoZip::TArquivoZip(const std::filesystem::path& arquivo) {
    f_ = std::fopen(arquivo.c_str(), "wb+");
    if (!f_) throw std::runtime_error("não foi possível criar '" + arquivo.string() + "'");
    std::setvbuf(f_, nullptr, _IOFBF, kBuffer);
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    hora_ = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    data_ = static_cast<uint16_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

TArquivoZip::~TArquivoZip() {
    if (f_) std::fclose(f_);
}

void TArquivoZip::gravar(const void* p, size_t n) {
    if (n && std::fwrite(p, 1, n, f_) != n)
        throw std::runtime_error("falha de gravação no arquivo de backup");
    pos_ += n;
}

void TArquivoZip::iniciarEntrada(const std::string& nome) {
    if (pos_ >= kLimite) throw std::runtime_error("arquivo de backup maior que 4 GB");
    atual_ = Entrada{nome, 0, static_cast<uint32_t>(crc32(0, nullptr, 0)), pos_};
    std::string h;
    le32(h, 0x04034b50);
    le16(h, 20);
    le16(h, 0x0800); // names in UTF-8
    le16(h, 0);      // stored
    le16(h, hora_);
    le16(h, data_);
    le32(h, 0); // crc and sizes patched in concluirEntrada
    le32(h, 0);
    le32(h, 0);
    le16(h, static_cast<uint16_t>(nome.size()));
    le16(h, 0);
    h += nome;
    gravar(h.data(), h.size());
}

void TArquivoZip::dados(const char* p, size_t n) {
    atual_.crc = static_cast<uint32_t>(crc32_z(atual_.crc, reinterpret_cast<const Bytef*>(p), n));
    atual_.tamanho += n;
    gravar(p, n);
}

void TArquivoZip::concluirEntrada() {
    if (atual_.tamanho >= kLimite) throw std::runtime_error("arquivo maior que 4 GB: " + atual_.nome);
    std::string s;
    le32(s, atual_.crc);
    le32(s, static_cast<uint32_t>(atual_.tamanho));
    le32(s, static_cast<uint32_t>(atual_.tamanho));
    if (std::fseek(f_, static_cast<long>(atual_.posicao + 14), SEEK_SET) != 0)
        throw std::runtime_error("seek");
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size()) throw std::runtime_error("falha de gravação");
    if (std::fseek(f_, 0, SEEK_END) != 0) throw std::runtime_error("seek");
    entradas_.push_back(atual_);
}

void TArquivoZip::adicionarArquivo(const std::string& nome, const std::filesystem::path& origem) {
    Arquivo in(std::fopen(origem.c_str(), "rb"));
    if (!in) throw std::runtime_error("não foi possível ler '" + origem.string() + "'");
    iniciarEntrada(nome);
    std::unique_ptr<char[]> buf(new char[kBuffer]);
    size_t n;
    while ((n = std::fread(buf.get(), 1, kBuffer, in.get())) > 0)
        dados(buf.get(), n);
    if (std::ferror(in.get())) throw std::runtime_error("falha de leitura em '" + origem.string() + "'");
    concluirEntrada();
}

void TArquivoZip::adicionarTexto(const std::string& nome, const std::string& conteudo) {
    iniciarEntrada(nome);
    dados(conteudo.data(), conteudo.size());
    concluirEntrada();
}

void TArquivoZip::fechar() {
    if (!f_) return;
    uint64_t inicio = pos_;
    std::string cd;
    for (auto& e : entradas_) {
        le32(cd, 0x02014b50);
        le16(cd, (3 << 8) | 20);
        le16(cd, 20);
        le16(cd, 0x0800);
        le16(cd, 0);
        le16(cd, hora_);
        le16(cd, data_);
        le32(cd, e.crc);
        le32(cd, static_cast<uint32_t>(e.tamanho));
        le32(cd, static_cast<uint32_t>(e.tamanho));
        le16(cd, static_cast<uint16_t>(e.nome.size()));
        le16(cd, 0);
        le16(cd, 0);
        le16(cd, 0);
        le16(cd, 0);
        le32(cd, 0100644u << 16);
        le32(cd, static_cast<uint32_t>(e.posicao));
        cd += e.nome;
    }
    if (inicio + cd.size() >= kLimite || entradas_.size() >= 0xFFFF)
        throw std::runtime_error("arquivo de backup grande demais");
    const uint32_t tamCd = static_cast<uint32_t>(cd.size());
    le32(cd, 0x06054b50);
    le16(cd, 0);
    le16(cd, 0);
    le16(cd, static_cast<uint16_t>(entradas_.size()));
    le16(cd, static_cast<uint16_t>(entradas_.size()));
    le32(cd, tamCd);
    le32(cd, static_cast<uint32_t>(inicio));
    le16(cd, 0);
    gravar(cd.data(), cd.size());
    bool ok = std::fflush(f_) == 0 && ::fsync(fileno(f_)) == 0;
    std::fclose(f_);
    f_ = nullptr;
    if (!ok) throw std::runtime_error("falha ao gravar o arquivo de backup no disco");
}

std::vector<TArquivoZip::Entrada> TArquivoZip::verificar(const std::filesystem::path& arquivo) {
    Arquivo f(std::fopen(arquivo.c_str(), "rb"));
    if (!f) throw std::runtime_error("arquivo de backup ilegível");
    std::setvbuf(f.get(), nullptr, _IOFBF, kBuffer);
    if (std::fseek(f.get(), -22, SEEK_END) != 0) throw std::runtime_error("arquivo de backup truncado");
    unsigned char eocd[22];
    if (std::fread(eocd, 1, 22, f.get()) != 22 || r32(eocd) != 0x06054b50)
        throw std::runtime_error("diretório do arquivo de backup ausente");
    uint16_t n = r16(eocd + 10);
    uint32_t tamCd = r32(eocd + 12), inicioCd = r32(eocd + 16);
    std::string cd(tamCd, '\0');
    std::fseek(f.get(), inicioCd, SEEK_SET);
    if (std::fread(cd.data(), 1, tamCd, f.get()) != tamCd) throw std::runtime_error("diretório truncado");
    std::vector<Entrada> r;
    size_t p = 0;
    for (uint16_t i = 0; i < n; ++i) {
        auto q = reinterpret_cast<const unsigned char*>(cd.data() + p);
        if (p + 46 > cd.size() || r32(q) != 0x02014b50) throw std::runtime_error("diretório corrompido");
        Entrada e;
        e.crc = r32(q + 16);
        e.tamanho = r32(q + 24);
        uint16_t ln = r16(q + 28), lx = r16(q + 30), lc = r16(q + 32);
        e.posicao = r32(q + 42);
        e.nome = cd.substr(p + 46, ln);
        p += 46 + ln + lx + lc;
        r.push_back(e);
    }
    std::unique_ptr<char[]> buf(new char[kBuffer]);
    for (auto& e : r) {
        unsigned char lh[30];
        std::fseek(f.get(), static_cast<long>(e.posicao), SEEK_SET);
        if (std::fread(lh, 1, 30, f.get()) != 30 || r32(lh) != 0x04034b50 || r32(lh + 14) != e.crc ||
            r32(lh + 22) != e.tamanho)
            throw std::runtime_error("cabeçalho corrompido: " + e.nome);
        std::fseek(f.get(), r16(lh + 26) + r16(lh + 28), SEEK_CUR);
        uLong crc = crc32(0, nullptr, 0);
        uint64_t falta = e.tamanho;
        while (falta) {
            size_t k =
                std::fread(buf.get(), 1, static_cast<size_t>(std::min<uint64_t>(falta, kBuffer)), f.get());
            if (k == 0) throw std::runtime_error("conteúdo truncado: " + e.nome);
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buf.get()), k);
            falta -= k;
        }
        if (crc != e.crc) throw std::runtime_error("soma de verificação divergente: " + e.nome);
    }
    return r;
}

std::string TArquivoZip::ler(const std::filesystem::path& arquivo, const std::string& nome) {
    for (auto& e : verificar(arquivo)) {
        if (e.nome != nome) continue;
        Arquivo f(std::fopen(arquivo.c_str(), "rb"));
        unsigned char lh[30];
        std::fseek(f.get(), static_cast<long>(e.posicao), SEEK_SET);
        if (std::fread(lh, 1, 30, f.get()) != 30) break;
        std::fseek(f.get(), r16(lh + 26) + r16(lh + 28), SEEK_CUR);
        std::string s(e.tamanho, '\0');
        if (std::fread(s.data(), 1, s.size(), f.get()) != s.size()) break;
        return s;
    }
    throw std::runtime_error("entrada ausente: " + nome);
}
