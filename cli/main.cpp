#include "cli/lote.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return EjecutarLote(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
