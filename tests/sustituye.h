// A global given another value for the life of a scope and put back when
// the scope ends, however it ends (a failed check returns early): a test
// that points a global at a window of its own cannot leave it pointing at
// the destroyed window.  Declared after the window, so that it goes first.
#pragma once

template <class T>
class Sustituye {
public:
    Sustituye(T& variable, T valor) : variable_(variable), anterior_(variable) { variable_ = valor; }
    ~Sustituye() { variable_ = anterior_; }
    Sustituye(const Sustituye&) = delete;
    Sustituye& operator=(const Sustituye&) = delete;

private:
    T& variable_;
    T anterior_;
};
