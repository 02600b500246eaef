#!/usr/bin/env bash
# The library installed into a prefix of its own: the README's example built
# against it with find_package and with pkg-config, run, and its numbers
# held against the installed batch analyser's sweep of the same Yagi (the
# same values printed in the same format: the texts are equal).
#   prueba_instalacion.sh <build tree> <example folder> <work folder> <c++ compiler> <README>
set -euo pipefail
arbol="$1"; ejemplo="$2"; trabajo="$3"; compilador="$4"; readme="$5"
rm -rf "$trabajo"
mkdir -p "$trabajo"
prefijo="$trabajo/prefijo"
cmake --install "$arbol" --prefix "$prefijo" > "$trabajo/instalacion.txt"
libdir="$(find "$prefijo" -name libvastreno.so -printf '%h\n' | head -n 1)"

# With the CMake package.
cmake -S "$ejemplo" -B "$trabajo/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefijo" \
      -DCMAKE_CXX_COMPILER="$compilador" > "$trabajo/configuracion.txt"
cmake --build "$trabajo/cmake" > "$trabajo/compilacion.txt"
"$trabajo/cmake/barrido_yagi" > "$trabajo/con_cmake.csv"

# With pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
"$compilador" "$ejemplo/barrido_yagi.cpp" -o "$trabajo/barrido_yagi_pc" $(pkg-config --cflags --libs vastreno)
LD_LIBRARY_PATH="$libdir" "$trabajo/barrido_yagi_pc" > "$trabajo/con_pkgconfig.csv"

# The batch analyser's sweep of the builder's Yagi: the fed element is the
# second; its SWR and the maximum gain, columns 7 and 9 of the table.
echo '{"yagi": {}}' > "$trabajo/yagi.json"
"$prefijo/bin/vastreno-cli" "$trabajo/yagi.json" --barrido 270 330 13 --z0 50 --procesos 1 --sin-diagrama \
    --csv "$trabajo/lote.csv" > /dev/null
{
  echo "frecuencia_mhz,swr,ganancia_max_dbi"
  awk -F, 'NR > 1 && $2 == 2 { print $1 "," $7 "," $9 }' "$trabajo/lote.csv"
} > "$trabajo/esperado.csv"

test "$(wc -l < "$trabajo/esperado.csv")" -eq 14
diff "$trabajo/esperado.csv" "$trabajo/con_cmake.csv"
diff "$trabajo/esperado.csv" "$trabajo/con_pkgconfig.csv"
# The README shows the example built here.
awk '/<!-- ejemplo: api\/ejemplo\/barrido_yagi.cpp -->/ { marca = 1; next }
     marca && /^```cpp/ { dentro = 1; next }
     dentro && /^```/ { exit }
     dentro { print }' "$readme" > "$trabajo/ejemplo_readme.cpp"
diff "$ejemplo/barrido_yagi.cpp" "$trabajo/ejemplo_readme.cpp"
echo "el ejemplo instalado da lo que da el analizador por lotes"
