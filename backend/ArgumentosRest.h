#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/Metodo.h"

// Reading of a DataSnap REST request: the path split into class, method and parameter segments,
// percent-decoding, and the arguments of a method from those segments and the JSON body.
// Malformed input throws ErroProtocolo (400, or 404 for an unknown resource).
class ArgumentosRest {
public:
    // Deeper documents are refused while parsing, before anything recurses over them.
    static constexpr int profundidadeMaxima = 64;

    struct Rota {
        // Desconhecida: outside /datasnap. NomeInvalido: class or method missing or badly encoded.
        enum class Tipo { Desconhecida, NaoImplementada, NomeInvalido, Metodo };
        Tipo tipo = Tipo::Desconhecida;
        std::string classe, metodo;      // decoded; a POST name without its quotes
        std::vector<std::string> params; // raw segments after the method
    };

    // Splits "/datasnap/rest/<Class>/<method>/<p1>/..." (the query string ignored).
    static Rota rota(const std::string& alvo);

    // Percent-decoding of one path segment; "+" stays "+". nullopt on a bad escape.
    static std::optional<std::string> decodificar(const std::string& s);

    // The arguments in parameter order: simple parameters from the path segments (the configured
    // short date may span several unencoded segments), a JSON parameter from the body.
    static std::vector<nlohmann::ordered_json> ler(const Metodo& m, std::vector<std::string> segmentos,
                                                   const std::string& corpo);

    // The body as the JSON parameter named `nome`: valid UTF-8 JSON nested at most
    // profundidadeMaxima deep and without U+0000 in any text; the "_parameters" wrapper unwrapped.
    static nlohmann::ordered_json lerCorpo(const Metodo::Parametro& p, const std::string& corpo);

    // Number of segments a short date written with unencoded slashes spans.
    static size_t segmentosDeData();
};
