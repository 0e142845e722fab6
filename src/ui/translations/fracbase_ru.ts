<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>TFORM1</name>
    <message>
        <source>Result in base 2</source>
        <translation>Результат в 2 сс</translation>
    </message>
    <message>
        <source>Result in base 8</source>
        <translation>Результат в 8 сс</translation>
    </message>
    <message>
        <source>Result in base 16</source>
        <translation>Результат в 16 сс</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Число</translation>
    </message>
</context>
<context>
    <name>fracbase::TExplanationForm</name>
    <message>
        <source>entry</source>
        <translation>введено</translation>
    </message>
    <message>
        <source>failure</source>
        <translation>ошибка</translation>
    </message>
    <message>
        <source>extended</source>
        <translation>расширенное</translation>
    </message>
    <message>
        <source>float</source>
        <translation>одинарное</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>биты</translation>
    </message>
    <message>
        <source>class</source>
        <translation>класс</translation>
    </message>
    <message>
        <source>shortest</source>
        <translation>кратчайшее</translation>
    </message>
    <message>
        <source>error</source>
        <translation>погрешность</translation>
    </message>
    <message>
        <source>below</source>
        <translation>ниже</translation>
    </message>
    <message>
        <source>above</source>
        <translation>выше</translation>
    </message>
    <message>
        <source>direct</source>
        <translation>напрямую</translation>
    </message>
    <message>
        <source>base %1</source>
        <translation>%1 сс</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>ноль</translation>
    </message>
    <message>
        <source>subnormal</source>
        <translation>субнормальное</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>нормальное</translation>
    </message>
    <message>
        <source>%1 = %2 (sign | exponent | fraction)</source>
        <translation>%1 = %2 (знак | порядок | мантисса)</translation>
    </message>
    <message>
        <source>%1 (exact)</source>
        <translation>%1 (точно)</translation>
    </message>
    <message>
        <source>%1 (relative %2, %3 ulp of 2^%4)</source>
        <translation>%1 (относительная %2, %3 единицы последнего разряда 2^%4)</translation>
    </message>
    <message>
        <source>none (infinity)</source>
        <translation>нет (бесконечность)</translation>
    </message>
    <message>
        <source>%1, the same float</source>
        <translation>%1, то же число</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>Double rounding: rounded once, straight to single precision, the entry would give %1. Read to the extended format first, it became %2, exactly halfway between %3 and %4, and the tie went to the even one, %5.</source>
        <translation>Двойное округление: округлённое один раз, сразу до одинарной точности, число дало бы %1. Прочитанное сначала в расширенном формате, оно стало %2, ровно посередине между %3 и %4, и при равенстве победило чётное, %5.</translation>
    </message>
    <message>
        <source>%1  error: %2</source>
        <translation>%1  ошибка: %2</translation>
    </message>
    <message>
        <source>steps in base %1: the first product is beyond the single-precision range; the label keeps &quot;0.&quot; (%2)</source>
        <translation>шаги в %1 сс: первое произведение выходит за пределы одинарной точности; в метке остаётся «0.» (%2)</translation>
    </message>
    <message>
        <source>steps in base %1: none, the loop runs only while the remainder is above 0</source>
        <translation>шаги в %1 сс: нет, цикл идёт, только пока остаток больше 0</translation>
    </message>
    <message numerus="yes">
        <source>steps in base %1: %n step(s), each multiplies the remainder by %1, writes the integral part and keeps the fraction</source>
        <translation>
            <numerusform>шаги в %1 сс: %n шаг, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
            <numerusform>шаги в %1 сс: %n шага, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
            <numerusform>шаги в %1 сс: %n шагов, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more step(s)</source>
        <translation>
            <numerusform>ещё %n шаг</numerusform>
            <numerusform>ещё %n шага</numerusform>
            <numerusform>ещё %n шагов</numerusform>
        </translation>
    </message>
    <message>
        <source>step</source>
        <translation>шаг</translation>
    </message>
    <message>
        <source>remainder</source>
        <translation>остаток</translation>
    </message>
    <message>
        <source>product</source>
        <translation>произведение</translation>
    </message>
    <message>
        <source>group</source>
        <translation>группа</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Пояснение</translation>
    </message>
    <message>
        <source>&amp;Steps:</source>
        <translation>&amp;Шаги:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>The exact values of the entry on its way to the labels</source>
        <translation>Точные значения числа на пути к меткам</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>&amp;Explain…</source>
        <translation>По&amp;яснить…</translation>
    </message>
</context>
</TS>
