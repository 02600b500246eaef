#include "model/suelo.h"

#include "model/senocoseno.h"

long double SenoElevacion(const Suelo& s, long double theta, long double phi)
{
    if (!HaySuelo(s))
        return 1;
    long double st, ct;
    senocoseno(theta, &st, &ct);
    if (s.dipolos == DipolosSobreSuelo::verticales)
        return ct;
    long double sp, cp;
    senocoseno(phi, &sp, &cp);
    return st * cp;
}

bool BajoElSuelo(const Suelo& s, long double theta, long double phi)
{
    return HaySuelo(s) && SenoElevacion(s, theta, phi) < 0;
}
