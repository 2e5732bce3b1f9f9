/*
 * Writes ZIP backup archives with libzip and checks them afterwards. The constructor creates a new
 * archive. adicionarArquivo and adicionarTexto wrap a file or an in-memory string as a libzip
 * source and hand it to adicionar, which vets the entry name and chooses stored or deflate. libzip
 * reads those sources only inside fechar, which writes the archive, fsyncs it and records its
 * size. The static verificar and ler reopen a finished archive read-only and read entries back, so
 * libzip's size and CRC checks run.
 */
#include "backend/agenda/TArquivoZip.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Fast deflate: base snapshots still shrink several times, at disk speed.
constexpr uint32_t kNivel = 1;
// One MiB read buffer for verificar's chunked read-back, so large entries never need to fit in
// memory.
constexpr size_t kBuffer = 1 << 20;

std::string textoErro(zip_error_t* e) {
    return zip_error_strerror(e);
}

// zip_discard releases a handle without writing anything, which is right for archives opened
// read-only.
struct FecharLeitura {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
using ZipAberto = std::unique_ptr<zip_t, FecharLeitura>;

// ZIP_CHECKCONS makes libzip check the central directory's consistency at open. A numeric open
// error is turned into libzip's text before the throw.
ZipAberto abrirLeitura(const std::filesystem::path& arquivo) {
    int erro = 0;
    zip_t* z = zip_open(arquivo.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        std::string t = "arquivo de backup ilegível: " + textoErro(&e);
        zip_error_fini(&e);
        throw std::runtime_error(t);
    }
    return ZipAberto(z);
}

} // namespace

// Takes the text after the last dot and lowercases it: "foto.JPG" gives ".jpg" and matches,
// "a.tar.gz" gives ".gz" and matches, and a name with no dot is never treated as compressed.
bool TArquivoZip::jaComprimido(const std::string& nome) {
    static const char* const extensoes[] = {".zip", ".gz",   ".tgz",  ".bz2",  ".xz",  ".7z",   ".rar",
                                            ".zst", ".jpg",  ".jpeg", ".png",  ".gif", ".webp", ".mp3",
                                            ".mp4", ".docx", ".xlsx", ".pptx", ".odt", ".ods"};
    auto ponto = nome.rfind('.');
    if (ponto == std::string::npos) return false;
    std::string ext = nome.substr(ponto);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* e : extensoes)
        if (ext == e) return true;
    return false;
}

// ZIP_EXCL makes zip_open fail when anything already sits at the path.
TArquivoZip::TArquivoZip(const std::filesystem::path& arquivo) : arquivo_(arquivo) {
    int erro = 0;
    z_ = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_EXCL, &erro);
    if (!z_) {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        std::string t = "não foi possível criar o arquivo de backup: " + textoErro(&e);
        zip_error_fini(&e);
        throw std::runtime_error(t);
    }
}

// Discarding instead of closing writes nothing, so an archive abandoned after an exception leaves
// no output.
TArquivoZip::~TArquivoZip() {
    if (z_) zip_discard(z_);
}

// Splits on '/' and refuses empty, "." and ".." segments. The loop runs while i <= size, so a
// trailing slash yields a final empty segment: "dir/" is refused, and so are "a//b" and "a/./b".
bool TArquivoZip::nomeSeguro(const std::string& nome) {
    if (nome.empty() || nome.front() == '/') return false;
    size_t i = 0;
    while (i <= nome.size()) {
        size_t j = nome.find('/', i);
        if (j == std::string::npos) j = nome.size();
        const std::string segmento = nome.substr(i, j - i);
        if (segmento.empty() || segmento == "." || segmento == "..") return false;
        i = j + 1;
    }
    // A backslash separates folders on Windows, and "C:" names a drive there.
    return std::none_of(nome.begin(), nome.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\' || c == ':'; });
}

// Takes ownership of the source. It is freed here when the name is refused or zip_file_add fails,
// and libzip owns it once the add succeeds.
void TArquivoZip::adicionar(const std::string& nome, void* fonte) {
    auto* src = static_cast<zip_source_t*>(fonte);
    if (!nomeSeguro(nome)) {
        zip_source_free(src);
        throw std::runtime_error("nome de arquivo impróprio para o arquivo de backup");
    }
    zip_int64_t i = zip_file_add(z_, nome.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        zip_source_free(src);
        throw std::runtime_error("não foi possível incluir '" + nome + "': " + zip_strerror(z_));
    }
    zip_set_file_compression(z_, static_cast<zip_uint64_t>(i),
                             jaComprimido(nome) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kNivel);
}

// Offset 0 and length -1 cover the whole file. Only the source is created here; the file's bytes
// are read at zip_close.
void TArquivoZip::adicionarArquivo(const std::string& nome, const std::filesystem::path& origem) {
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* src = zip_source_file_create(origem.c_str(), 0, -1, &e);
    if (!src) {
        std::string t = "não foi possível ler '" + nome + "': " + textoErro(&e);
        zip_error_fini(&e);
        throw std::runtime_error(t);
    }
    zip_error_fini(&e);
    adicionar(nome, src);
}

// textos_ is a deque, so push_back never moves earlier strings. The pointers given to earlier
// buffer sources stay valid until fechar. freep is 0, so libzip never frees the buffer.
void TArquivoZip::adicionarTexto(const std::string& nome, const std::string& conteudo) {
    // libzip reads the buffer when the archive is closed.
    textos_.push_back(conteudo);
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* src = zip_source_buffer_create(textos_.back().data(), textos_.back().size(), 0, &e);
    zip_error_fini(&e);
    if (!src) throw std::runtime_error("memória insuficiente para '" + nome + "'");
    adicionar(nome, src);
}

// Does nothing on a second call. After a failed zip_close the handle is discarded and nulled so
// the destructor does not touch it again.
void TArquivoZip::fechar() {
    if (!z_) return;
    if (zip_close(z_) != 0) {
        std::string t = std::string("falha ao gravar o arquivo de backup: ") + zip_strerror(z_);
        zip_discard(z_);
        z_ = nullptr;
        throw std::runtime_error(t);
    }
    z_ = nullptr;
    // The texts can go now, because zip_close has consumed every buffer source.
    textos_.clear();
    // libzip closes without syncing: the archive must be on disk before it is reported done.
    int fd = ::open(arquivo_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // The written file is reopened only to fsync it. O_NOFOLLOW refuses a link planted at that
    // name.
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) throw std::runtime_error("falha ao gravar o arquivo de backup no disco");
    std::error_code ec;
    tamanho_ = std::filesystem::file_size(arquivo_, ec);
}

// Every entry must report a name and a size, and the CRC is recorded as 0 when libzip gives none.
// Each entry is then read to its end, and the byte count must equal the declared size.
std::vector<TArquivoZip::Entrada> TArquivoZip::verificar(const std::filesystem::path& arquivo) {
    ZipAberto z = abrirLeitura(arquivo);
    zip_int64_t n = zip_get_num_entries(z.get(), 0);
    if (n < 0) throw std::runtime_error("diretório do arquivo de backup ilegível");
    std::vector<Entrada> r;
    r.reserve(static_cast<size_t>(n));
    std::unique_ptr<char[]> buf(new char[kBuffer]);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            throw std::runtime_error("diretório do arquivo de backup corrompido");
        Entrada e{st.name, st.size, (st.valid & ZIP_STAT_CRC) ? st.crc : 0};
        zip_file_t* f = zip_fopen_index(z.get(), i, 0);
        if (!f) throw std::runtime_error("entrada ilegível: " + e.nome);
        uint64_t lidos = 0;
        zip_int64_t k;
        // libzip compares the CRC when the entry's end is read.
        while ((k = zip_fread(f, buf.get(), kBuffer)) > 0)
            lidos += static_cast<uint64_t>(k);
        // The error text must be copied before zip_fclose frees the file handle.
        std::string falha = k < 0 ? zip_file_strerror(f) : "";
        zip_fclose(f);
        if (k < 0) throw std::runtime_error("conteúdo corrompido em " + e.nome + ": " + falha);
        if (lidos != e.tamanho) throw std::runtime_error("conteúdo truncado: " + e.nome);
        r.push_back(std::move(e));
    }
    return r;
}

// Reads the entry in one zip_fread into a string sized from its stat. A short read counts as a
// failure, so only entries that fit in memory suit this.
std::string TArquivoZip::ler(const std::filesystem::path& arquivo, const std::string& nome) {
    ZipAberto z = abrirLeitura(arquivo);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z.get(), nome.c_str(), 0, &st) != 0) throw std::runtime_error("entrada ausente: " + nome);
    zip_file_t* f = zip_fopen(z.get(), nome.c_str(), 0);
    if (!f) throw std::runtime_error("entrada ilegível: " + nome);
    std::string s(static_cast<size_t>(st.size), '\0');
    zip_int64_t k = zip_fread(f, s.data(), s.size());
    zip_fclose(f);
    if (k < 0 || static_cast<uint64_t>(k) != st.size) throw std::runtime_error("entrada ilegível: " + nome);
    return s;
}
