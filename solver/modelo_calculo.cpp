#include "solver/modelo_calculo.h"

const char* NombreModelo(ModeloCalculo modelo)
{
    return modelo == ModeloCalculo::preciso ? "Preciso" : "Clásico";
}

const char* ClaveModelo(ModeloCalculo modelo)
{
    return modelo == ModeloCalculo::preciso ? "preciso" : "clasico";
}

bool ModeloDeClave(const std::string& clave, ModeloCalculo* modelo)
{
    for (ModeloCalculo m : {ModeloCalculo::clasico, ModeloCalculo::preciso})
        if (clave == ClaveModelo(m)) {
            *modelo = m;
            return true;
        }
    return false;
}
