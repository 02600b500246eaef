// The values of the Yagi and the array builders, as their dialogs remember
// them from one use to the next (held by the antenna, model/declara.h).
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

// The height of a builder above a ground, in metres: the builder lays its
// antenna from the origin and then raises it by `altura` along the ground's
// normal, so that its origin (a Yagi's boom, the array's first dipole)
// stands at x = altura over the plane x = 0 of horizontal dipoles, and at
// z = altura over the plane z = 0 of vertical dipoles (the centres of the
// dipoles, not their lower ends).  In free space it means nothing and the
// antenna stays at the origin.
