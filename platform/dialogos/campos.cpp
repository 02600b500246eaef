#include "platform/dialogos/campos.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace {

// The "C" locale for parsing: the program itself runs in the user's locale,
// whose decimal separator may be a comma.
locale_t LocaleC()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

void PonerId(QWidget* control, int id)
{
    if (id == 0)
        return;
    control->setObjectName(QString::number(id));
    control->setProperty("id", id);
}

int IdDe(const QWidget* control)
{
    const QVariant v = control->property("id");
    return v.isValid() ? v.toInt() : 0;
}

QLabel* NuevaEtiqueta(QWidget* padre, int id, const QString& texto)
{
    auto* e = new QLabel(texto, padre);
    PonerId(e, id);
    return e;
}

QLabel* EnNegrita(QLabel* etiqueta)
{
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
    return etiqueta;
}

QPushButton* NuevoBoton(QWidget* padre, int id, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    PonerId(b, id);
    b->setAutoDefault(false);
    return b;
}

long double NumeroDeTexto(const std::string& texto)
{
    const long double x = strtold_l(texto.c_str(), nullptr, LocaleC());
    return std::isfinite(x) ? x : 0;
}

QString TextoNumero(long double x, int cifras)
{
    char texto[64];
    const auto r = std::to_chars(texto, texto + sizeof texto, x, std::chars_format::general, cifras);
    if (r.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(texto, static_cast<int>(r.ptr - texto));
}

std::int32_t TruncarEntero(long double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

CampoEdicion::CampoEdicion(QWidget* padre, int id) : QLineEdit(padre)
{
    PonerId(this, id);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!isModified() || !accion_)
            return;
        const QString tecleado = text();
        accion_();
        setModified(false);
        // What the dialog wrote over the user's text (a "-?-" into a field
        // the user emptied) is selected: the next key replaces it instead of
        // running on from it.
        if (text() != tecleado)
            selectAll();
    });
}

void CampoEdicion::Escribir(long double x, int cifras)
{
    Escribir(TextoNumero(x, cifras));
}

void CampoEdicion::Escribir(const QString& texto)
{
    setText(texto);
    setModified(false);
}

QString CampoEdicion::Leido() const
{
    return text().left(TAMANO_BUFFER - 1);
}

bool CampoEdicion::Leer(long double* x) const
{
    const QString t = Leido();
    if (t.isEmpty())
        return false;
    *x = NumeroDeTexto(t.toStdString());
    return true;
}

CampoEdicion* NuevoCampo(QWidget* padre, int id)
{
    auto* c = new CampoEdicion(padre, id);
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("-1.2345678e-05")) + 16);
    return c;
}

void CampoEdicion::AlNotificar(std::function<void()> accion)
{
    accion_ = std::move(accion);
}

void CampoEdicion::Enlazar(std::function<void(long double)> guardar)
{
    AlNotificar([this, guardar = std::move(guardar)] {
        long double x = 0;
        if (Leer(&x))
            guardar(x);
    });
}
