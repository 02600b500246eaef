// Gauss-Legendre rules, for the precise model's integrals and the average
// gain.  Qt-free.
#pragma once

// Nodes (ascending) and weights of the n-point Gauss-Legendre rule on
// [-1, 1], exact for polynomials of degree up to 2n - 1; n >= 1.
void GaussLegendre(int n, long double* nodos, long double* pesos);
