#pragma once
// The window benchmarks' set-up: the reference server in-process on a free loopback port with a
// data folder of its own, and the client's connection module logged in as the administrator.
#include "backend/Configuracao.h"
#include "backend/ServidorVora.h"
#include "client/app/TdmRecursos.h"
#include "client/server/TCM.h"
#include "model/TUsuario.h"

#include <unistd.h>

#include <filesystem>
#include <string>

class AmbienteBench {
public:
    // `nome` names the data folder; `demo` adds the demo data.
    AmbienteBench(const std::string& nome, bool demo)
        : dados(std::filesystem::temp_directory_path() /
                ("vora-bench-" + nome + "-" + std::to_string(::getpid()))),
          servidor((std::filesystem::remove_all(dados), configuracao(dados, demo))) {
        const int porta = servidor.iniciar();
        CM = &cm;
        cm.DSRestConnection1().setPort(porta);
        cm.DSRestConnection1().setCredenciais("admin", "senha-do-admin-1");
        auto* usuario = new TUsuario;
        usuario->setId(10001);
        recursos.setUsuarioCorrente(usuario);
    }
    ~AmbienteBench() {
        CM = nullptr;
        servidor.parar();
        std::filesystem::remove_all(dados);
    }
    AmbienteBench(const AmbienteBench&) = delete;
    AmbienteBench& operator=(const AmbienteBench&) = delete;

    // Wire time alone of that many bytes on a 100 Mbit/s office network, beside the loopback figures.
    static double msA100Mbit(long long bytes) { return static_cast<double>(bytes) * 8.0 / 100e6 * 1000.0; }
    // Answer bytes received so far, as they crossed the network.
    long long bytesNaRede() { return cm.DSRestConnection1().bytesRecebidos(); }

    const std::filesystem::path dados;
    ServidorVora servidor;
    TCM cm;
    TdmRecursos recursos{nullptr, false};

private:
    static Configuracao configuracao(const std::filesystem::path& dados, bool demo) {
        Configuracao cfg;
        cfg.definir("data_dir", dados.string());
        cfg.definir("port", "0");
        cfg.definir("bind_address", "127.0.0.1");
        cfg.definir("admin_password", "senha-do-admin-1");
        if (demo) {
            cfg.definir("demo_password", "senha-demo-1234");
            cfg.definir("demo", "true");
        }
        // Cheap hashing: the benchmarks measure windows, not logins.
        cfg.definir("password_hash_memory_kib", "8");
        cfg.definir("password_hash_passes", "1");
        return cfg;
    }
};
