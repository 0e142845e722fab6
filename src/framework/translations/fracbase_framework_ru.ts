<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>fracbase</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>fracbase::TForm</name>
    <message>
        <source>%1 for %2</source>
        <translation>%1 для %2</translation>
    </message>
</context>
</TS>
