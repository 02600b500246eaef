// The services the program runs on: the files of one job committed together
// or not at all, and the memory a process's cgroups leave, on hierarchies
// laid out in a temporary folder as the kernel lays them out.
#include "platform/escritura.h"
#include "platform/memoria.h"
#include "tests/programa_lote.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

namespace {

std::size_t Entradas(const CarpetaPrueba& c)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(c.ruta()), std::filesystem::directory_iterator()));
}

// Until Confirmar every old file stays as it was and the temporaries are
// there, synced; a job given up (a later file failed, the process stopped)
// leaves the old files and no temporary; Confirmar replaces them all.
TEST(EscrituraConjunta, TodosLosArchivosJuntosONinguno)
{
    const CarpetaPrueba carpeta("vastreno_conjunta");
    const std::string a = carpeta.Escribe("a.csv", "viejo a"), b = carpeta.Escribe("b.s1p", "viejo b");
    std::string error;
    {
        EscrituraConjunta e;
        ASSERT_TRUE(e.Anadir(a, "nuevo a", &error)) << error;
        const auto falla = [](const std::string&, std::string* fallo) {
            *fallo = "la imagen no cabe";
            return false;
        };
        EXPECT_FALSE(e.Anadir(b, falla, &error));
        EXPECT_EQ(error, b + ": la imagen no cabe; el archivo anterior sigue intacto");
        EXPECT_EQ(Entradas(carpeta), 3u); // a's temporary
    }
    EXPECT_EQ(LeeArchivo(a), "viejo a");
    EXPECT_EQ(LeeArchivo(b), "viejo b");
    EXPECT_EQ(Entradas(carpeta), 2u);

    EscrituraConjunta e;
    ASSERT_TRUE(e.Anadir(a, "nuevo a", &error)) << error;
    const auto por_ruta = [](const std::string& temporal, std::string*) {
        std::ofstream(temporal, std::ios::trunc) << "nuevo b";
        return true;
    };
    ASSERT_TRUE(e.Anadir(b, por_ruta, &error)) << error;
    EXPECT_EQ(LeeArchivo(a), "viejo a");
    EXPECT_EQ(LeeArchivo(b), "viejo b");
    ASSERT_TRUE(e.Confirmar(&error)) << error;
    EXPECT_EQ(LeeArchivo(a), "nuevo a");
    EXPECT_EQ(LeeArchivo(b), "nuevo b");
    EXPECT_EQ(Entradas(carpeta), 2u);
}

// A path that cannot be written is told before any work, with the message
// of the write that would fail; a path that can leaves nothing behind.
TEST(EscrituraConjunta, ComprobarDestinoAntesDelTrabajo)
{
    const CarpetaPrueba carpeta("vastreno_destino");
    std::string error;
    EXPECT_TRUE(ComprobarDestino(carpeta / "nuevo.json", &error)) << error;
    EXPECT_TRUE(ComprobarDestino(carpeta.Escribe("viejo.json", "x"), &error)) << error;
    EXPECT_EQ(Entradas(carpeta), 1u);
    // A link that leads nowhere but to a folder that exists: its target is
    // the file to write.
    std::filesystem::create_symlink("colgado.json", carpeta / "enlace.json");
    EXPECT_TRUE(ComprobarDestino(carpeta / "enlace.json", &error)) << error;
    std::filesystem::create_symlink("bucle.json", carpeta / "bucle.json");

    const struct {
        std::string ruta;
        std::string mensaje;
    } casos[] = {
        {carpeta / "no/x.json", carpeta / "no/x.json" + ": la carpeta no existe"},
        {carpeta.ruta().string(), carpeta.ruta().string() + ": es un directorio, no un archivo"},
        {carpeta / "bucle.json", carpeta / "bucle.json" + ": el enlace simbólico no lleva a ningún archivo"},
        {carpeta / std::string(250, 'a'), carpeta / std::string(250, 'a') + ": no se puede escribir el archivo"},
    };
    for (const auto& c : casos) {
        EXPECT_FALSE(ComprobarDestino(c.ruta, &error)) << c.ruta;
        EXPECT_EQ(error.rfind(c.mensaje, 0), 0u) << error;
    }
}

// The memory left by the cgroups of a process: the smallest over its cgroup
// and those above it of the limit less the use (the file cache it can give
// back counted as free), in v2 and in v1; none without a limit.
TEST(MemoriaCgroup, LimiteMenosUsoDelGrupoYDeLosDeArriba)
{
    const CarpetaPrueba raiz("vastreno_cgroups");
    auto escribe = [&](const std::string& ruta, const std::string& texto) {
        std::filesystem::create_directories(std::filesystem::path(raiz / ruta).parent_path());
        raiz.Escribe(ruta, texto);
    };
    // v2: /a limits to 1 000 000 with 400 000 used, 100 000 of it cache;
    // /a/b has no limit of its own.
    escribe("cgroup.controllers", "cpu memory\n");
    escribe("a/cgroup.procs", "");
    escribe("a/memory.max", "1000000\n");
    escribe("a/memory.current", "400000\n");
    escribe("a/memory.stat", "anon 300000\ninactive_file 100000\n");
    escribe("a/b/cgroup.procs", "");
    escribe("a/b/memory.max", "max\n");
    escribe("a/b/memory.current", "300000\n");
    const std::string base = raiz.ruta().string();
    EXPECT_EQ(MemoriaLibreCgroup(base, "0::/a/b\n"), 700000u);
    // The process's own limit smaller than its parent's.
    escribe("a/b/memory.max", "500000\n");
    EXPECT_EQ(MemoriaLibreCgroup(base, "0::/a/b\n"), 200000u);
    // Used beyond the limit: nothing left.
    escribe("a/b/memory.current", "900000\n");
    EXPECT_EQ(MemoriaLibreCgroup(base, "0::/a/b\n"), 0u);

    // v1's memory controller, "no limit" written as a huge number; a
    // container sees its cgroup's path, not there, as its root.
    escribe("memory/cgroup.procs", "");
    escribe("memory/memory.limit_in_bytes", "9223372036854771712\n");
    escribe("memory/memory.usage_in_bytes", "5000\n");
    const std::string v1 = "4:memory:/maquina/trabajo\n3:cpuset:/\n";
    EXPECT_EQ(MemoriaLibreCgroup(base, v1), UINT64_MAX);
    escribe("memory/memory.limit_in_bytes", "1500000000\n");
    escribe("memory/memory.usage_in_bytes", "600000000\n");
    escribe("memory/memory.stat", "cache 1\ntotal_inactive_file 100000000\n");
    EXPECT_EQ(MemoriaLibreCgroup(base, v1), 1000000000u);
    EXPECT_EQ(MemoriaLibreCgroup(base, "4:cpu,memory:/\n"), 1000000000u);
    // Both: the smaller.
    EXPECT_EQ(MemoriaLibreCgroup(base, v1 + "0::/a/b\n"), 0u);
    // Neither.
    EXPECT_EQ(MemoriaLibreCgroup(base, "3:cpuset:/\n"), UINT64_MAX);
    EXPECT_EQ(MemoriaLibreCgroup(base, ""), UINT64_MAX);
}

} // namespace
