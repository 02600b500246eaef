// The values of the Yagi, the array and the log-periodic builders, as their
// dialogs remember them from one use to the next (held by the antenna,
// model/declara.h).
#pragma once

// The values of the Yagi builder (metres; counts and mode numbers are reals
// too and become integers only when the elements are built).  The builders
// lay the boom along y.
struct ValoresYagi {
    long double lr = 0.6;  // length of each reflector dipole
    long double rr = 0.01; // radius of the reflector dipoles
    long double mr = 3;    // modes per reflector dipole
    long double nr = 1;    // number of reflector dipoles
    long double sr = 0.25; // spacing between reflector dipoles
    long double la = 0.5;  // length of the fed element
    long double ra = 0.01; // radius of the fed element
    long double ma = 3;    // modes of the fed element
    long double sa = 0.25; // wire separation of a folded fed element
    long double ld = 0.4;  // length of each director
    long double rd = 0.01; // radius of the directors
    long double md = 3;    // modes per director
    long double nd = 1;    // number of directors
    long double sd = 0.25; // spacing between directors
    long double dr = 0.25; // reflector to fed element
    long double dd = 0.25; // fed element to the first director
    int tipo = 1;          // fed element: 1 plain dipole, 0 folded dipole
    long double altura = 0; // height above a ground (the note below)
};

// The values of the array builder: a lattice of nx x ny x nz equal dipoles
// with a progressive feed phase (degrees) along each axis.
struct ValoresArray {
    long double l = 0.5;   // length of every dipole
    long double r = 0.01;  // radius of every dipole
    long double m = 3;     // modes per dipole
    long double nx = 3;
    long double ny = 1;
    long double nz = 3;
    long double sx = 0.25;
    long double sy = 0.25;
    long double sz = 1.0;
    long double fx = 0;
    long double fy = 0;
    long double fz = 0;
    long double altura = 0; // height above a ground (the note below)
};

// The values of the log-periodic builder: `n` dipoles along y, the longest
// at the origin and each next one `tau` times as long, the spacing from a
// dipole to the next 2 `sigma` times the longer one's length; every
// neighbouring pair joined at its feed points by a crossed line of `z0`
// ohms, the shortest (the last) fed with 1 V.  All dipoles have the same
// radius.  The longest is `l` metres long, or with `por_frecuencia` half the
// wavelength (300 / MHz metres, as the program takes it) at `f_mhz`.
struct ValoresLogPeriodica {
    long double tau = 0.9L;     // scale factor, between 0 and 1
    long double sigma = 0.06L;  // relative spacing, above 0
    long double n = 10;         // number of dipoles, a whole number from 2
    bool por_frecuencia = true; // the longest from f_mhz, else from l
    long double l = 0.75L;      // length of the longest dipole
    long double f_mhz = 200;    // lowest frequency, MHz
    long double r = 0.005L;     // radius of every dipole
    long double m = 5;          // modes per dipole
    long double z0 = 75;        // characteristic impedance of the feeder, ohms
    long double altura = 0;     // height above a ground (the note below)
};

// The height of a builder above a ground, in metres: the builder lays its
// antenna from the origin and then raises it by `altura` along the ground's
// normal, so that its origin (a Yagi's boom, the array's first dipole, the
// log-periodic array's longest dipole) stands at x = altura over the plane
// x = 0 of horizontal dipoles, and at z = altura over the plane z = 0 of
// vertical dipoles (the centres of the dipoles, not their lower ends).  In free space it means nothing and the
// antenna stays at the origin.
