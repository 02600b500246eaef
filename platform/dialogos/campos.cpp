#include "platform/dialogos/campos.h"

#include "platform/numeros.h"

#include <QLabel>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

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
    if (t == QLatin1String(TEXTO_SIN_VALOR)) {
        *x = 0;
        return true;
    }
    return LeerRealEscrito(t.toStdString(), x);
}

std::string CampoSinNumero(const QWidget* dialogo)
{
    std::vector<const CampoEdicion*> campos;
    for (const CampoEdicion* c : dialogo->findChildren<const CampoEdicion*>())
        if (c->isEnabled())
            campos.push_back(c);
    std::sort(campos.begin(), campos.end(),
              [](const CampoEdicion* a, const CampoEdicion* b) { return IdDe(a) < IdDe(b); });
    for (const CampoEdicion* c : campos) {
        long double x = 0;
        if (c->Leer(&x))
            continue;
        QString nombre = c->property("nombre").toString();
        for (const QLabel* l : dialogo->findChildren<const QLabel*>())
            if (nombre.isEmpty() && l->buddy() == c)
                nombre = l->text().remove(QLatin1Char('&'));
        if (nombre.endsWith(QLatin1Char(':')))
            nombre.chop(1);
        nombre = nombre.trimmed();
        if (!c->Lleno())
            return "Falta el valor de \"" + nombre.toStdString() + "\".";
        return "\"" + c->Leido().toStdString() + "\" no es un número válido para \"" + nombre.toStdString() +
               "\" (escríbalo como 0.47 o 0,47).";
    }
    return {};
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
        if (Leer(&x) && Leido() != QLatin1String(TEXTO_SIN_VALOR))
            guardar(x);
    });
}
