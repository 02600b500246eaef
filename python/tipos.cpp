// The library's values in Python: the point and the direction (also from a
// tuple), the four elements, the builders' values, the cut's and the
// sweep's settings, a port, a warning, the cut's results (its samples as
// NumPy arrays) and the enumerations.
#include "valores.h"

namespace enlaces {

namespace {

using namespace vastreno;

// The names given to value() are also the strings that Opcion in enlaces.h looks up in __members__
// and lists in its error, so renaming one changes what callers may write.
void Enumeraciones(py::module_& m)
{
    // Through Opcion, "preciso" gives Modelo::preciso, and "exacto" raises: Valor desconocido para
    // Modelo: "exacto" (clasico, preciso).
    py::enum_<Modelo>(m, "Modelo", "El modelo de la impedancia mutua.")
        .value("clasico", Modelo::clasico)
        .value("preciso", Modelo::preciso);
    py::enum_<Solucion>(m, "Solucion", "La resolución del sistema.")
        .value("eliminacion", Solucion::eliminacion)
        .value("refinada", Solucion::refinada)
        .value("automatica", Solucion::automatica);
    py::enum_<Alimentacion>(m, "Alimentacion", "Alimentación por tensiones o por corrientes.")
        .value("tensiones", Alimentacion::tensiones)
        .value("corrientes", Alimentacion::corrientes);
    // The type of Suelo's tipo field; only real brings in the permittivity and the conductivity.
    py::enum_<TipoSuelo>(m, "TipoSuelo", "Espacio libre, suelo perfecto o suelo real.")
        .value("libre", TipoSuelo::libre)
        .value("perfecto", TipoSuelo::perfecto)
        .value("real", TipoSuelo::real);
    py::enum_<DipolosSobreSuelo>(m, "DipolosSobreSuelo",
                                 "Dipolos verticales sobre el plano z = 0 u horizontales sobre el plano x = 0.")
        .value("verticales", DipolosSobreSuelo::verticales)
        .value("horizontales", DipolosSobreSuelo::horizontales);
    // Chooses which fields of a Carga count: impedancia takes r and x, the other two take r, l and
    // c.
    py::enum_<TipoCarga>(m, "TipoCarga", "Carga R-L-C en serie, en paralelo, o impedancia R + jX fija.")
        .value("serie", TipoCarga::serie)
        .value("paralelo", TipoCarga::paralelo)
        .value("impedancia", TipoCarga::impedancia);
    py::enum_<Material>(m, "Material", "El material de los hilos, con su conductividad habitual.")
        .value("cobre", Material::cobre)
        .value("aluminio", Material::aluminio)
        .value("laton", Material::laton)
        .value("acero_inoxidable", Material::acero_inoxidable);
}

// Both classes get constructors beyond their fields, and conversions that let a plain tuple stand
// wherever a function or a field takes a Punto or a Direccion.
void PuntoYDireccion(py::module_& m)
{
    // Clase() gives back the class, so the constructors can be chained to it. They take RealPython
    // rather than double, which reads 0.48 as the Real nearest that decimal. With the defaults,
    // Punto(0.5) is (0.5, 0, 0). Punto((1, 2, 3)) fails the first constructor, as a tuple is no
    // number, and falls through to the second.
    Valores<Punto>(m, "Punto", "Un punto (m).")
        .Campo("x", &Punto::x, "m")
        .Campo("y", &Punto::y, "m")
        .Campo("z", &Punto::z, "m")
        .Clase()
        .def(py::init([](RealPython x, RealPython y, RealPython z) { return Punto{x.valor, y.valor, z.valor}; }),
             py::arg("x"), py::arg("y") = RealPython{}, py::arg("z") = RealPython{})
        .def(py::init([](const py::sequence& s) {
            // The message reaches a caller who writes Punto((1, 2)). In an implicit conversion
            // pybind11 clears the exception and reports a TypeError for the arguments instead.
            if (py::len(s) != 3)
                throw Error("Un punto tiene tres coordenadas (x, y, z).");
            // Each item is converted as a lone argument would be: in (0, 0.25, 1) the ints are
            // read from their digits and 0.25 from its shortest decimal. An item that is not a
            // number ends in a cast error.
            return Punto{s[0].cast<RealPython>().valor, s[1].cast<RealPython>().valor,
                         s[2].cast<RealPython>().valor};
        }));
    // Has to follow the class, since pybind11 refuses a conversion to a type not yet registered.
    // Just tuples and lists convert unasked; another sequence, such as a NumPy array, needs an
    // explicit Punto(a).
    py::implicitly_convertible<py::tuple, Punto>();
    py::implicitly_convertible<py::list, Punto>();

    // The default of phi is read from a default-built Direccion, so it follows the library's value
    // if that changes.
    Valores<Direccion>(m, "Direccion", "Una dirección: theta y phi en grados.")
        .Campo("theta", &Direccion::theta, "grados")
        .Campo("phi", &Direccion::phi, "grados")
        .Clase()
        .def(py::init([](RealPython theta, RealPython phi) { return Direccion{theta.valor, phi.valor}; }),
             py::arg("theta"), py::arg("phi") = RealPython{Direccion{}.phi})
        .def(py::init([](const py::tuple& t) {
            // This constructor takes a tuple and not any sequence, so Direccion([90, 0]) is a
            // TypeError, unlike Punto with a list. The length is checked first because the line
            // below reads exactly two items.
            if (py::len(t) != 2)
                throw Error("Una dirección tiene dos ángulos (theta, phi).");
            return Direccion{t[0].cast<RealPython>().valor, t[1].cast<RealPython>().valor};
        }));
    py::implicitly_convertible<py::tuple, Direccion>();
}

// The field posicion marks a different spot in each class: the centre of a dipole, the first
// dipole of a plane, the corner of a reflector, the base of a monopole. The same value therefore
// does not line up two elements of different kinds.
void Elementos(py::module_& m)
{
    // The unit of alimentacion is not stored with the dipole: the same 1 means 1 V or 1 A
    // according to how the antenna is fed.
    Valores<Dipolo>(m, "Dipolo", "Un dipolo; alimentacion 0 lo deja sin alimentar.")
        .Campo("longitud", &Dipolo::longitud, "m")
        .Campo("radio", &Dipolo::radio, "m")
        .Campo("posicion", &Dipolo::posicion, "el centro")
        .Campo("modos", &Dipolo::modos, "modos de corriente")
        .Campo("alimentacion", &Dipolo::alimentacion, "V (A con alimentación por corrientes)")
        .Clase();
    Valores<DipoloDoblado>(m, "DipoloDoblado", "Un dipolo doblado.")
        .Campo("longitud", &DipoloDoblado::longitud, "m")
        .Campo("radio", &DipoloDoblado::radio, "m, de cada hilo")
        .Campo("separacion", &DipoloDoblado::separacion, "m, entre los dos hilos")
        .Campo("posicion", &DipoloDoblado::posicion, "el centro")
        .Campo("modos", &DipoloDoblado::modos, "modos de corriente")
        .Campo("alimentacion", &DipoloDoblado::alimentacion, "V (A con alimentación por corrientes)")
        .Clase();
    // Dipoles are counted per row here: 5 in dipolos_por_fila and 3 in filas make 15. There is no
    // feed field, as the plane is passive.
    Valores<Plano>(m, "Plano", "Un plano de dipolos en filas, sin alimentar.")
        .Campo("longitud", &Plano::longitud, "m")
        .Campo("radio", &Plano::radio, "m")
        .Campo("modos", &Plano::modos, "modos de cada dipolo")
        .Campo("dipolos_por_fila", &Plano::dipolos_por_fila, "")
        .Campo("filas", &Plano::filas, "")
        .Campo("separacion", &Plano::separacion, "m, entre los dipolos de una fila")
        .Campo("separacion_filas", &Plano::separacion_filas, "m, entre filas")
        .Campo("posicion", &Plano::posicion, "el primer dipolo de la primera fila")
        .Campo("angulo_eje_x", &Plano::angulo_eje_x, "grados: la dirección de las filas")
        .Clase();
    // Unlike a plane's, the count is a total: dipolos = 10 means 10 over the two faces together,
    // not 10 on each.
    Valores<Reflector>(m, "Reflector", "Un reflector diédrico de dipolos en dos caras, sin alimentar.")
        .Campo("longitud", &Reflector::longitud, "m")
        .Campo("radio", &Reflector::radio, "m")
        .Campo("modos", &Reflector::modos, "modos de cada dipolo")
        .Campo("dipolos", &Reflector::dipolos, "en total")
        .Campo("separacion", &Reflector::separacion, "m, entre los dipolos de una cara")
        .Campo("posicion", &Reflector::posicion, "la esquina")
        .Campo("angulo_eje_x", &Reflector::angulo_eje_x, "grados: la primera cara")
        .Campo("angulo_entre_caras", &Reflector::angulo_entre_caras, "grados")
        .Clase();
    // It stands on a ground under vertical dipoles, the plane z = 0, so its base is at z = 0; its
    // feed is given in volts only.
    Valores<Monopolo>(m, "Monopolo",
                      "Un hilo sobre un suelo bajo dipolos verticales, alimentado en su base (en z = 0).")
        .Campo("longitud", &Monopolo::longitud, "m")
        .Campo("radio", &Monopolo::radio, "m")
        .Campo("posicion", &Monopolo::posicion, "la base")
        .Campo("modos", &Monopolo::modos, "modos de corriente")
        .Campo("alimentacion", &Monopolo::alimentacion, "V")
        .Clase();
}

// Registered from the inside out: Carga before PotenciaCarga, which holds one, and that before
// Potencias, which holds a list of them.
void SueloYCargas(py::module_& m)
{
    Valores<Suelo>(m, "Suelo",
                   "El suelo: tipo (TipoSuelo), dipolos (DipolosSobreSuelo), y la permitividad relativa y la "
                   "conductividad (S/m) de un suelo real.")
        .Campo("tipo", &Suelo::tipo, "TipoSuelo")
        .Campo("dipolos", &Suelo::dipolos, "DipolosSobreSuelo")
        .Campo("permitividad", &Suelo::permitividad, "relativa, 1 o más")
        .Campo("conductividad", &Suelo::conductividad, "S/m, 0 o más")
        .Clase();
    // No conversion from a tuple is registered here, so a bare pair such as (30, 0) is read as the
    // theta and phi of a Direccion. Elevation and azimuth have to be named through this class.
    Valores<DireccionSobreSuelo>(m, "DireccionSobreSuelo",
                                 "Una dirección en los términos del suelo: elevación sobre él y acimut, grados.")
        .Campo("elevacion", &DireccionSobreSuelo::elevacion, "grados, -90 a 90")
        .Campo("acimut", &DireccionSobreSuelo::acimut, "grados, -180 a 180 (con dipolos horizontales, 0 en +y)")
        .Clase();
    // Two ways of counting meet here: dipolo starts from 0, while the element numbers in the
    // results start from 1. A c of 0 means that there is no capacitor, not a capacitor of zero
    // farads.
    Valores<Carga>(m, "Carga",
                   "Una carga concentrada en un punto de un dipolo de un elemento; se coloca en el modo cuyo pico "
                   "está más cerca.")
        .Campo("tipo", &Carga::tipo, "TipoCarga")
        .Campo("r", &Carga::r, "ohmios")
        .Campo("l", &Carga::l, "henrios")
        .Campo("c", &Carga::c, "faradios (0: sin condensador)")
        .Campo("x", &Carga::x, "ohmios (solo impedancia)")
        .Campo("posicion", &Carga::posicion, "desde el centro del dipolo, -1 a 1 (en un monopolo, desde la base)")
        .Campo("dipolo", &Carga::dipolo, "qué dipolo del elemento, desde 0")
        .Clase();
    // Subtract 1 from elemento to index a Python list of the elements.
    Valores<PotenciaCarga>(m, "PotenciaCarga", "La potencia en una carga.")
        .Campo("elemento", &PotenciaCarga::elemento, "desde 1")
        .Campo("carga", &PotenciaCarga::carga, "la Carga")
        .Campo("impedancia", &PotenciaCarga::impedancia, "ohmios a la frecuencia del análisis")
        .Campo("potencia", &PotenciaCarga::potencia, "W")
        .Clase();
    // With 100 W fed, 3 W lost in the loads and 2 W in the metal, radiada is 95 W and eficiencia
    // 0.95.
    Valores<Potencias>(m, "Potencias",
                       "Adónde va la potencia alimentada (W): radiada = alimentada - en las cargas - en el metal.")
        .Campo("alimentada", &Potencias::alimentada, "W")
        .Campo("radiada", &Potencias::radiada, "W")
        .Campo("conductores", &Potencias::conductores, "W, en el metal de los hilos con pérdidas")
        .Campo("cargas", &Potencias::cargas, "una lista de PotenciaCarga")
        .Campo("eficiencia", &Potencias::eficiencia, "radiada / alimentada")
        .Clase();
}

// A grid's gains, row by row, as a masked array of n_theta x n_phi.
py::object Rejilla(const std::vector<std::optional<Real>>& g, std::size_t n_theta, std::size_t n_phi)
{
    // The array starts uninitialised and is filled through its flat data. g must therefore hold
    // exactly n_theta x n_phi values: fewer would leave entries unset, more would write past the
    // end.
    py::array_t<double> valores({n_theta, n_phi});
    // NumPy's mask is true where a value is hidden, hence the negation in the loop.
    py::array_t<bool> sin_valor({n_theta, n_phi});
    // One index serves both arrays because they are stored row by row, like g. With n_phi = 4, i =
    // 6 is row 1, column 2: the gain at (theta[1], phi[2]).
    for (std::size_t i = 0; i < g.size(); ++i) {
        // The 0.0 is filler. Since 0 dBi is also a real gain, only the mask tells a missing value
        // from a measured one.
        valores.mutable_data()[i] = g[i] ? static_cast<double>(*g[i]) : 0.0;
        sin_valor.mutable_data()[i] = !g[i];
    }
    // As a masked array, its max or mean in Python passes over the hidden points instead of
    // counting the filler.
    return py::module_::import("numpy").attr("ma").attr("MaskedArray")(valores, sin_valor);
}

void Esfera(py::module_& m)
{
    Valores<MaximoDeLaEsfera>(m, "MaximoDeLaEsfera", "El máximo de la ganancia en toda la esfera.")
        .Campo("theta", &MaximoDeLaEsfera::theta, "grados")
        .Campo("phi", &MaximoDeLaEsfera::phi, "grados")
        .Campo("ganancia_dbi", &MaximoDeLaEsfera::ganancia_dbi, "dBi, o None")
        .Campo("directividad_dbi", &MaximoDeLaEsfera::directividad_dbi, "dBi: la ganancia sin las pérdidas")
        .Clase();
    // Python cannot construct one. The axes and gains are converted anew at each read, so writing
    // to an array obtained here does not change the grid, and a loop should read the property once
    // beforehand.
    py::class_<RejillaEsfera>(m, "RejillaEsfera",
                              "La ganancia en una rejilla de theta y phi (grados): ganancia_dbi[i, j] en "
                              "(theta[i], phi[j]), enmascarada bajo el suelo y donde no hay campo.")
        .def_readonly("paso_theta", &RejillaEsfera::paso_theta)
        .def_readonly("paso_phi", &RejillaEsfera::paso_phi)
        .def_property_readonly("theta", [](const RejillaEsfera& r) { return Reales(r.theta); }, "grados")
        .def_property_readonly("phi", [](const RejillaEsfera& r) { return Reales(r.phi); }, "grados")
        .def_property_readonly(
            "ganancia_dbi", [](const RejillaEsfera& r) { return Rejilla(r.ganancia_dbi, r.theta.size(), r.phi.size()); })
        .def_property_readonly(
            "ganancia_theta_dbi",
            [](const RejillaEsfera& r) -> py::object {
                // An empty vector means that the field has a single component. Without this test
                // Rejilla would skip its loop and return a full-size array whose values and mask
                // were never set.
                if (r.ganancia_theta_dbi.empty())
                    return py::none();
                return Rejilla(r.ganancia_theta_dbi, r.theta.size(), r.phi.size());
            },
            "la de E_theta sobre un suelo real bajo dipolos horizontales; None si el campo tiene una componente")
        .def_property_readonly(
            "ganancia_phi_dbi",
            [](const RejillaEsfera& r) -> py::object {
                // The same rule as for ganancia_theta_dbi: no values, so None and not an unset
                // array.
                if (r.ganancia_phi_dbi.empty())
                    return py::none();
                return Rejilla(r.ganancia_phi_dbi, r.theta.size(), r.phi.size());
            },
            "la de E_phi, o None")
        .def("__repr__", [](const RejillaEsfera& r) {
            // A grid of 37 values of theta and 72 of phi shows as "RejillaEsfera(37 x 72)".
            return "RejillaEsfera(" + std::to_string(r.theta.size()) + " x " + std::to_string(r.phi.size()) + ")";
        });
}

// These three classes pass a further argument, the library's Inicial(), so that a value made in
// Python starts from the builder's own initial figures rather than from a default-built struct.
void Constructores(py::module_& m)
{
    // The field tipo is a number and not an enumeration: 1 is a dipole and 0 a folded one, and sa
    // matters only for the folded one. Note that dr and dd are the gaps on either side of the fed
    // element, while sr and sd are those within each group.
    Valores<Yagi>(m, "Yagi",
                  "Los valores del constructor de Yagis (m; números de elementos y de modos como los toma su "
                  "diálogo), con los iniciales del constructor.",
                  Yagi::Inicial())
        .Campo("lr", &Yagi::lr, "reflectores: longitud")
        .Campo("rr", &Yagi::rr, "reflectores: radio")
        .Campo("mr", &Yagi::mr, "reflectores: modos")
        .Campo("nr", &Yagi::nr, "reflectores: número")
        .Campo("sr", &Yagi::sr, "reflectores: separación")
        .Campo("la", &Yagi::la, "elemento alimentado: longitud")
        .Campo("ra", &Yagi::ra, "elemento alimentado: radio")
        .Campo("ma", &Yagi::ma, "elemento alimentado: modos")
        .Campo("sa", &Yagi::sa, "elemento alimentado: separación de los hilos si es doblado")
        .Campo("ld", &Yagi::ld, "directores: longitud")
        .Campo("rd", &Yagi::rd, "directores: radio")
        .Campo("md", &Yagi::md, "directores: modos")
        .Campo("nd", &Yagi::nd, "directores: número")
        .Campo("sd", &Yagi::sd, "directores: separación")
        .Campo("dr", &Yagi::dr, "del reflector al elemento alimentado")
        .Campo("dd", &Yagi::dd, "del elemento alimentado al primer director")
        .Campo("tipo", &Yagi::tipo, "elemento alimentado: 1 dipolo, 0 dipolo doblado")
        .Campo("altura", &Yagi::altura, "m, sobre el suelo")
        .Clase();
    // The three counts multiply: nx = 4, ny = 2, nz = 1 make 8 dipoles. The phases advance per
    // axis, in degrees.
    Valores<Array>(m, "Array",
                   "Los valores del constructor de arrays: nx x ny x nz dipolos iguales con una fase progresiva "
                   "(grados) a lo largo de cada eje.",
                   Array::Inicial())
        .Campo("l", &Array::l, "longitud")
        .Campo("r", &Array::r, "radio")
        .Campo("m", &Array::m, "modos")
        .Campo("nx", &Array::nx, "")
        .Campo("ny", &Array::ny, "")
        .Campo("nz", &Array::nz, "")
        .Campo("sx", &Array::sx, "m")
        .Campo("sy", &Array::sy, "m")
        .Campo("sz", &Array::sz, "m")
        .Campo("fx", &Array::fx, "grados")
        .Campo("fy", &Array::fy, "grados")
        .Campo("fz", &Array::fz, "grados")
        .Campo("altura", &Array::altura, "m, sobre el suelo")
        .Clase();
    // With tau = 0.9 and a longest dipole of 1 m, the next ones measure 0.9 m and 0.81 m. The
    // longest comes from f_mhz or from l, as por_frecuencia says: at 10 MHz half a wavelength is
    // about 15 m, and l is then not what sets it.
    Valores<LogPeriodica>(m, "LogPeriodica",
                          "Los valores del constructor de antenas logoperiódicas: n dipolos a lo largo de +y desde el "
                          "más largo (en el origen) hasta el más corto (alimentado), cada uno tau veces el anterior y "
                          "a 2 sigma veces su longitud de él, cada par de vecinos unido por una línea cruzada de z0 "
                          "ohmios.",
                          LogPeriodica::Inicial())
        .Campo("tau", &LogPeriodica::tau, "relación de escala, entre 0 y 1")
        .Campo("sigma", &LogPeriodica::sigma, "espaciado relativo")
        .Campo("n", &LogPeriodica::n, "número de elementos, entero desde 2")
        .Campo("por_frecuencia", &LogPeriodica::por_frecuencia,
               "True: el más largo mide media longitud de onda en f_mhz; False: mide l")
        .Campo("l", &LogPeriodica::l, "m: longitud del elemento más largo")
        .Campo("f_mhz", &LogPeriodica::f_mhz, "MHz: frecuencia más baja")
        .Campo("r", &LogPeriodica::r, "m: radio de todos los dipolos")
        .Campo("m", &LogPeriodica::m, "modos por dipolo")
        .Campo("z0", &LogPeriodica::z0, "ohmios: impedancia de la línea")
        .Campo("altura", &LogPeriodica::altura, "m, sobre el suelo")
        .Clase();
}

// Needs Direccion already registered, because a sweep's direccion_fija may hold one.
void Ajustes(py::module_& m)
{
    // The flag theta also decides what angulo means: a fixed phi when it is False, a fixed theta
    // when it is True. The number of steps is five times precision, so 72 gives 360 steps.
    Valores<AjustesCorte>(m, "AjustesCorte",
                          "El corte del diagrama: theta False corta en phi (phi fija, theta recorre la vuelta), "
                          "True en theta; 5 x precision pasos; el ancho del haz a nivel dB del máximo.")
        .Campo("theta", &AjustesCorte::theta, "")
        .Campo("angulo", &AjustesCorte::angulo, "el ángulo fijo, grados")
        .Campo("precision", &AjustesCorte::precision, "")
        .Campo("nivel", &AjustesCorte::nivel, "dB")
        .Clase();
    // Leaving direccion_fija as None makes the sweep take the direction of the maximum at the
    // first frequency. That is why Barrido.direccion_fija() can be None when the first point
    // failed.
    Valores<AjustesBarrido>(m, "AjustesBarrido",
                            "Un barrido de frecuencia: la banda (MHz), los puntos, la impedancia de referencia y "
                            "la dirección de la ganancia dada (sin ella, la del máximo en la primera frecuencia).")
        .Campo("f1_mhz", &AjustesBarrido::f1_mhz, "MHz")
        .Campo("f2_mhz", &AjustesBarrido::f2_mhz, "MHz")
        .Campo("puntos", &AjustesBarrido::puntos, "")
        .Campo("z0", &AjustesBarrido::z0, "ohmios")
        .Campo("direccion_fija", &AjustesBarrido::direccion_fija, "Direccion o None")
        .Campo("maximo_esfera", &AjustesBarrido::maximo_esfera,
               "en cada punto también el máximo de toda la esfera (cada punto tarda hasta el doble)")
        .Clase();
}

// Puerto and Aviso are plain values; ResultadoCorte is bound by hand because its samples go out as
// arrays.
void Resultados(py::module_& m)
{
    Valores<Puerto>(m, "Puerto", "Un elemento alimentado tras el análisis.")
        .Campo("elemento", &Puerto::elemento, "su número en la lista, desde 1")
        .Campo("impedancia", &Puerto::impedancia, "ohmios; None sin corriente en la alimentación")
        .Campo("tension", &Puerto::tension, "V, en los terminales")
        .Campo("alimentacion", &Puerto::alimentacion, "la alimentación dada")
        .Clase();
    // Test elemento for 0 before using elemento - 1 as an index: in Python an index of -1 would
    // quietly pick the last element instead of the whole antenna.
    Valores<Aviso>(m, "Aviso", "Un aviso de hilo fino.")
        .Campo("elemento", &Aviso::elemento, "desde 1; 0 para la antena entera")
        .Campo("largo", &Aviso::largo, "segmentos largos para su radio (si no, cortos)")
        .Campo("radios", &Aviso::radios, "longitud del segmento entre el radio")
        .Campo("texto", &Aviso::texto, "")
        .Clase();
    // The two sample vectors go through Reales, which narrows each Real to a double and builds a
    // new NumPy array at every read; bound as plain fields they would become lists. The same index
    // in angulos and niveles belongs to one sample. A beam width of 0 is a mark for not found, not
    // a width.
    py::class_<ResultadoCorte>(m, "ResultadoCorte",
                               "El último corte: sus muestras (ángulo recorrido en grados, nivel en dB del "
                               "máximo), el máximo y dónde está, el ancho del haz y las relaciones F/B y F/R.")
        .def_readonly("ajustes", &ResultadoCorte::ajustes)
        .def_property_readonly("angulos", [](const ResultadoCorte& r) { return Reales(r.angulos); }, "grados")
        .def_property_readonly("niveles", [](const ResultadoCorte& r) { return Reales(r.niveles); }, "dB")
        .def_readonly("ganancia_max_dbi", &ResultadoCorte::ganancia_max_dbi)
        .def_readonly("direccion_max", &ResultadoCorte::direccion_max, "grados")
        .def_readonly("ancho_haz", &ResultadoCorte::ancho_haz, "grados; 0 si no se encontró")
        .def_readonly("fb_db", &ResultadoCorte::fb_db)
        .def_readonly("fr_db", &ResultadoCorte::fr_db)
        .def_readonly("directividad_max_dbi", &ResultadoCorte::directividad_max_dbi,
                      "la ganancia sin las pérdidas en el máximo")
        .def_readonly("elevacion_max", &ResultadoCorte::elevacion_max,
                      "sobre un suelo: la elevación del máximo (el ángulo de salida), grados")
        .def_readonly("acimut_max", &ResultadoCorte::acimut_max, "sobre un suelo: el acimut del máximo, grados")
        .def_readonly("maximo", &ResultadoCorte::maximo, "sobre un suelo: el máximo en theta y phi del programa")
        .def("__repr__", [](const ResultadoCorte& r) {
            // For 361 samples and a maximum of 7.5 dBi the text is "ResultadoCorte(361 puntos,
            // ganancia_max_dbi=7.5)".
            return "ResultadoCorte(" + std::to_string(r.angulos.size()) + " puntos, ganancia_max_dbi=" +
                   py::repr(py::float_(static_cast<double>(r.ganancia_max_dbi))).cast<std::string>() + ")";
        });
}

} // namespace

// The module's init calls this before the other Enlazar functions, whose signatures and results
// use these types. The order inside follows the same need: pybind11 writes signatures and converts
// default arguments while registering, so a type should be known before another class mentions it.
void EnlazarTipos(py::module_& m)
{
    // First, because the ground and the loads have fields of these enumerations.
    Enumeraciones(m);
    // Before the elements and the settings, which take positions and directions.
    PuntoYDireccion(m);
    Elementos(m);
    SueloYCargas(m);
    Constructores(m);
    Ajustes(m);
    Resultados(m);
    Esfera(m);
}

} // namespace enlaces
