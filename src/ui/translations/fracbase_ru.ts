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
    <name>fracbase::ExplanationWords</name>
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
        <source>steps in base %1: the first product is beyond the single-precision range; the label keeps &quot;0.&quot; (%2)</source>
        <translation>шаги в %1 сс: первое произведение выходит за пределы одинарной точности; в метке остаётся «0.» (%2)</translation>
    </message>
    <message>
        <source>steps in base %1: none, the loop runs only while the remainder is above 0</source>
        <translation>шаги в %1 сс: нет, цикл идёт, только пока остаток больше 0</translation>
    </message>
    <message numerus="yes">
        <source>steps in base %1: %2 step, each multiplies the remainder by %1, writes the integral part and keeps the fraction</source>
        <comment>steps in base %1: %2 steps, each multiplies the remainder by %1, writes the integral part and keeps the fraction</comment>
        <translation>
            <numerusform>шаги в %1 сс: %2 шаг, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
            <numerusform>шаги в %1 сс: %2 шага, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
            <numerusform>шаги в %1 сс: %2 шагов, каждый умножает остаток на %1, записывает целую часть и оставляет дробную</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 more step</source>
        <comment>%1 more steps</comment>
        <translation>
            <numerusform>ещё %1 шаг</numerusform>
            <numerusform>ещё %1 шага</numerusform>
            <numerusform>ещё %1 шагов</numerusform>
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
        <source>hex</source>
        <translation>16-ричное</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>порядок</translation>
    </message>
    <message>
        <source>binary</source>
        <translation>двоичное</translation>
    </message>
    <message>
        <source>rounding</source>
        <translation>округление</translation>
    </message>
    <message>
        <source>why</source>
        <translation>почему</translation>
    </message>
    <message>
        <source>%1 − 127 = %2, so the float is %3 × 2^%2</source>
        <translation>%1 − 127 = %2, поэтому число одинарной точности равно %3 × 2^%2</translation>
    </message>
    <message>
        <source>0: no leading 1, and the exponent of 1, 1 − 127 = −126, so the float is %1 × 2^−126</source>
        <translation>0: без ведущей 1 и с порядком как у 1, 1 − 127 = −126, поэтому число одинарной точности равно %1 × 2^−126</translation>
    </message>
    <message numerus="yes">
        <source>%1(%2… repeats every %3 bit)</source>
        <comment>%1(%2… repeats every %3 bits)</comment>
        <translation>
            <numerusform>%1(%2… повторяется каждый %3 бит)</numerusform>
            <numerusform>%1(%2… повторяется каждые %3 бита)</numerusform>
            <numerusform>%1(%2… повторяется каждые %3 бит)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1(… repeats every 4 × 5^%2 bits, a number of more than 1,000 digits)</source>
        <translation>%1(… повторяется каждые 4 × 5^%2 бит, это число из более чем 1000 цифр)</translation>
    </message>
    <message>
        <source>more than 20,000 binary digits before the period</source>
        <translation>более 20 000 двоичных цифр до периода</translation>
    </message>
    <message>
        <source>%1 to %2: %3</source>
        <translation>%1 в %2: %3</translation>
    </message>
    <message>
        <source>a number here is digits with at most one &quot;%1&quot;, an optional sign, an exponent after E, and spaces around</source>
        <translation>число здесь — это цифры с не более чем одним «%1», необязательный знак, порядок после E и пробелы по краям</translation>
    </message>
    <message>
        <source>the decimal separator here is &quot;%1&quot;, not &quot;%2&quot;</source>
        <translation>десятичный разделитель здесь — «%1», а не «%2»</translation>
    </message>
    <message>
        <source>its digits, read as one number, pass the extended format&apos;s range (about 1.19e4932)</source>
        <translation>его цифры, прочитанные как одно число, выходят за диапазон расширенного формата (около 1,19e4932)</translation>
    </message>
    <message>
        <source>its value passes the extended format&apos;s range (about 1.19e4932)</source>
        <translation>его значение выходит за диапазон расширенного формата (около 1,19e4932)</translation>
    </message>
    <message>
        <source>it rounds beyond the largest float, 340282346638528859811704183484516925440</source>
        <translation>оно округляется за пределы наибольшего числа одинарной точности, 340282346638528859811704183484516925440</translation>
    </message>
    <message>
        <source>the loop runs only while the remainder is above 0, so an entry of 0 or less gives no digits</source>
        <translation>цикл идёт, только пока остаток больше 0, поэтому число 0 или меньше не даёт цифр</translation>
    </message>
    <message>
        <source>a group of 10^15 or more is written with 15 significant digits</source>
        <translation>группа от 10^15 и больше записывается 15 значащими цифрами</translation>
    </message>
    <message>
        <source>%1…%2 (%3 digits)</source>
        <translation>%1…%2 (цифр: %3)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 в %2</translation>
    </message>
    <message>
        <source>2 to the power %1</source>
        <translation>2 в степени %1</translation>
    </message>
    <message>
        <source>the first column is worth %1</source>
        <translation>первый столбец весит %1</translation>
    </message>
    <message>
        <source>the period, %1 bits long, begins in the column worth %2</source>
        <translation>период, битов: %1, начинается в столбце весом %2</translation>
    </message>
    <message>
        <source>kept %1, guard 0, nothing follows: exact</source>
        <translation>сохранено %1, защитный бит 0, дальше ничего: точно</translation>
    </message>
    <message>
        <source>kept %1, guard 0, more bits follow: rounded toward zero to %2</source>
        <translation>сохранено %1, защитный бит 0, дальше есть биты: округлено к нулю до %2</translation>
    </message>
    <message>
        <source>kept %1, guard 1, more bits follow: rounded away from zero to %2</source>
        <translation>сохранено %1, защитный бит 1, дальше есть биты: округлено от нуля до %2</translation>
    </message>
    <message>
        <source>kept %1, guard 1, nothing follows, exactly half: to even, rounded toward zero to %2</source>
        <translation>сохранено %1, защитный бит 1, дальше ничего, ровно половина: к чётному, округлено к нулю до %2</translation>
    </message>
    <message>
        <source>kept %1, guard 1, nothing follows, exactly half: to even, rounded away from zero to %2</source>
        <translation>сохранено %1, защитный бит 1, дальше ничего, ровно половина: к чётному, округлено от нуля до %2</translation>
    </message>
    <message>
        <source>the float %1</source>
        <translation>одинарное %1</translation>
    </message>
    <message>
        <source>previous float %1, one step below</source>
        <translation>предыдущее одинарное %1, на шаг ниже</translation>
    </message>
    <message>
        <source>previous float %1, half a step below</source>
        <translation>предыдущее одинарное %1, на полшага ниже</translation>
    </message>
    <message>
        <source>next float %1, one step above</source>
        <translation>следующее одинарное %1, на шаг выше</translation>
    </message>
    <message>
        <source>next float %1, half a step above</source>
        <translation>следующее одинарное %1, на полшага выше</translation>
    </message>
    <message>
        <source>previous float</source>
        <translation>предыдущее одинарное</translation>
    </message>
    <message>
        <source>next float</source>
        <translation>следующее одинарное</translation>
    </message>
    <message>
        <source>entry %1</source>
        <translation>введено %1</translation>
    </message>
    <message>
        <source>extended %1</source>
        <translation>расширенное %1</translation>
    </message>
    <message>
        <source>entry = float</source>
        <translation>введённое = одинарное</translation>
    </message>
    <message>
        <source>extended = float</source>
        <translation>расширенное = одинарное</translation>
    </message>
    <message>
        <source>1 step = %1</source>
        <translation>1 шаг = %1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (relative %2, %3 of a step, 2^%4)</source>
        <translation>%1 (относительная %2, %3 шага, 2^%4)</translation>
    </message>
    <message>
        <source>%1  (the first product, %3 × %4, is beyond the largest float; the error box says &quot;%2&quot;)</source>
        <translation>%1  (первое произведение, %3 × %4, больше наибольшего числа одинарной точности; окно ошибки пишет «%2»)</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>точно</translation>
    </message>
    <message>
        <source>toward zero</source>
        <translation>к нулю</translation>
    </message>
    <message>
        <source>away from zero</source>
        <translation>от нуля</translation>
    </message>
    <message>
        <source>exactly half: to even, %1</source>
        <translation>ровно половина: к чётному, %1</translation>
    </message>
    <message>
        <source>guard 0, nothing follows: %1</source>
        <translation>защитный бит 0, дальше ничего: %1</translation>
    </message>
    <message>
        <source>guard 0: %1</source>
        <translation>защитный бит 0: %1</translation>
    </message>
    <message>
        <source>guard 1, more bits follow: %1</source>
        <translation>защитный бит 1, дальше есть биты: %1</translation>
    </message>
    <message>
        <source>infinity</source>
        <translation>бесконечность</translation>
    </message>
    <message>
        <source>NaN</source>
        <translation>NaN (не число)</translation>
    </message>
    <message>
        <source>quiet</source>
        <translation>тихий</translation>
    </message>
    <message>
        <source>payload</source>
        <translation>нагрузка</translation>
    </message>
    <message>
        <source>255, all ones, and the fraction 0: the pattern of %1, not a number</source>
        <translation>255, все единицы, а мантисса 0: это образ %1, а не число</translation>
    </message>
    <message>
        <source>255, all ones, and the fraction not 0: the pattern of a NaN, not a number</source>
        <translation>255, все единицы, а мантисса не 0: это образ NaN, а не число</translation>
    </message>
    <message>
        <source>1, the fraction&apos;s first bit: a quiet NaN, which arithmetic passes on</source>
        <translation>1, первый бит мантиссы: тихий NaN, который арифметика передаёт дальше</translation>
    </message>
    <message>
        <source>0, the fraction&apos;s first bit: a signalling NaN, which signals an invalid operation where arithmetic uses it</source>
        <translation>0, первый бит мантиссы: сигнальный NaN, который сообщает о недопустимой операции, где его берёт арифметика</translation>
    </message>
    <message>
        <source>%1, the fraction&apos;s other 22 bits, which the NaN carries along</source>
        <translation>%1, остальные 22 бита мантиссы, которые NaN несёт с собой</translation>
    </message>
    <message>
        <source>an infinity has no exact value, so it has no digits in any base</source>
        <translation>у бесконечности нет точного значения, поэтому нет и цифр ни в одной системе</translation>
    </message>
    <message>
        <source>a NaN has no value, so it has no digits in any base</source>
        <translation>у NaN нет значения, поэтому нет и цифр ни в одной системе</translation>
    </message>
    <message>
        <source>format</source>
        <translation>формат</translation>
    </message>
    <message>
        <source>%1: %2 significand bits, %3 exponent bits, bias %4, %5 bits</source>
        <translation>%1: битов мантиссы — %2, битов порядка — %3, смещение — %4, всего битов — %5</translation>
    </message>
    <message>
        <source>%1, the leading 1 stored as the integer bit</source>
        <translation>%1, ведущая 1 хранится как целый бит</translation>
    </message>
    <message>
        <source>%1, no infinity, and NaN only S.1111.111</source>
        <translation>%1, без бесконечности, а NaN только S.1111.111</translation>
    </message>
    <message>
        <source>smallest normal %1, largest finite %2</source>
        <translation>наименьшее нормальное %1, наибольшее конечное %2</translation>
    </message>
    <message>
        <source>path</source>
        <translation>путь</translation>
    </message>
    <message>
        <source>straight from the entry</source>
        <translation>сразу из введённого</translation>
    </message>
    <message>
        <source>through %1: rounded to %1 first, then to %2</source>
        <translation>через %1: сначала округлено до %1, затем до %2</translation>
    </message>
    <message>
        <source>value</source>
        <translation>значение</translation>
    </message>
    <message>
        <source>none (NaN)</source>
        <translation>нет (NaN)</translation>
    </message>
    <message>
        <source>%1 = %2 (sign | exponent | integer bit | fraction)</source>
        <translation>%1 = %2 (знак | порядок | целый бит | мантисса)</translation>
    </message>
    <message>
        <source>%1 − %4 = %2, so the value is %3 × 2^%2</source>
        <translation>%1 − %4 = %2, поэтому значение равно %3 × 2^%2</translation>
    </message>
    <message>
        <source>0: no leading 1, and the exponent of 1, 1 − %2 = %3, so the value is %1 × 2^%3</source>
        <translation>0: без ведущей 1 и с порядком как у 1, 1 − %2 = %3, поэтому значение равно %1 × 2^%3</translation>
    </message>
    <message>
        <source>%2, all ones, and the fraction 0: the pattern of %1, not a number</source>
        <translation>%2, все единицы, а мантисса 0: это образ %1, а не число</translation>
    </message>
    <message>
        <source>%1, all ones, and the fraction not 0: the pattern of a NaN, not a number</source>
        <translation>%1, все единицы, а мантисса не 0: это образ NaN, а не число</translation>
    </message>
    <message>
        <source>%1, all ones, and the fraction all ones: the pattern of the format&apos;s one NaN, not a number</source>
        <translation>%1, все единицы, и мантисса из одних единиц: это образ единственного NaN формата, а не число</translation>
    </message>
    <message numerus="yes">
        <source>%1, the fraction&apos;s other %2 bit, which the NaN carries along</source>
        <comment>%1, the fraction&apos;s other %2 bits, which the NaN carries along</comment>
        <translation>
            <numerusform>%1, остальной %2 бит мантиссы, который NaN несёт с собой</numerusform>
            <numerusform>%1, остальные %2 бита мантиссы, которые NaN несёт с собой</numerusform>
            <numerusform>%1, остальные %2 бит мантиссы, которые NaN несёт с собой</numerusform>
        </translation>
    </message>
    <message>
        <source>Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it became %4, exactly halfway between %5 and %6, and the tie went to the even one, %7.</source>
        <translation>Двойное округление: округлённое один раз, сразу до %1, число дало бы %2. Округлённое сначала до %3, оно стало %4, ровно посередине между %5 и %6, и при равенстве победило чётное, %7.</translation>
    </message>
    <message>
        <source>Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it became %4, which rounds to %5.</source>
        <translation>Двойное округление: округлённое один раз, сразу до %1, число дало бы %2. Округлённое сначала до %3, оно стало %4, а это округляется до %5.</translation>
    </message>
    <message>
        <source>Double rounding: rounded once, straight to %1, the entry would give %2. Rounded to %3 first, it went past the largest finite %3 and became %4.</source>
        <translation>Двойное округление: округлённое один раз, сразу до %1, число дало бы %2. Округлённое сначала до %3, оно вышло за наибольшее конечное %3 и стало %4.</translation>
    </message>
    <message>
        <source>overflow</source>
        <translation>переполнено</translation>
    </message>
    <message>
        <source>infinity: the value rounds past %2, the largest finite %1</source>
        <translation>бесконечность: значение округляется дальше %2, наибольшего конечного %1</translation>
    </message>
    <message>
        <source>NaN: the value rounds past %2, the largest finite %1, and %3 has no infinity</source>
        <translation>NaN: значение округляется дальше %2, наибольшего конечного %1, а в %3 нет бесконечности</translation>
    </message>
    <message>
        <source>saturated: the value rounds past %2, the largest finite %1, and is held to it</source>
        <translation>насыщение: значение округляется дальше %2, наибольшего конечного %1, и остаётся на нём</translation>
    </message>
    <message>
        <source>%1 to %2: none, the value is %3</source>
        <translation>%1 в %2: нет, значение — %3</translation>
    </message>
    <message>
        <source>none, the value is not finite (&quot;%1&quot;)</source>
        <translation>нет, значение не конечно («%1»)</translation>
    </message>
    <message>
        <source>steps in base %1: none, the value is not finite (%2)</source>
        <translation>шаги в %1 сс: нет, значение не конечно (%2)</translation>
    </message>
    <message>
        <source>x87 stores the leading bit, which must be 1 where the exponent field is not 0 and 0 where it is; here it is %1, with the exponent field %2</source>
        <translation>x87 хранит ведущий бит, и он должен быть 1, если поле порядка не 0, и 0, если 0; здесь он %1 при поле порядка %2</translation>
    </message>
    <message>
        <source>previous value</source>
        <translation>предыдущее значение</translation>
    </message>
    <message>
        <source>next value</source>
        <translation>следующее значение</translation>
    </message>
    <message>
        <source>entry = value</source>
        <translation>введённое = значение</translation>
    </message>
    <message>
        <source>the value %1</source>
        <translation>значение %1</translation>
    </message>
    <message>
        <source>previous value %1, one step below</source>
        <translation>предыдущее значение %1, на шаг ниже</translation>
    </message>
    <message>
        <source>previous value %1, half a step below</source>
        <translation>предыдущее значение %1, на полшага ниже</translation>
    </message>
    <message>
        <source>next value %1, one step above</source>
        <translation>следующее значение %1, на шаг выше</translation>
    </message>
    <message>
        <source>next value %1, half a step above</source>
        <translation>следующее значение %1, на полшага выше</translation>
    </message>
</context>
<context>
    <name>fracbase::TBitsRow</name>
    <message>
        <source>sign</source>
        <translation>знак</translation>
    </message>
    <message>
        <source>exponent</source>
        <translation>порядок</translation>
    </message>
    <message>
        <source>fraction</source>
        <translation>мантисса</translation>
    </message>
    <message>
        <source>Bit %1, sign</source>
        <translation>Бит %1, знак</translation>
    </message>
    <message>
        <source>Bit %1, exponent</source>
        <translation>Бит %1, порядок</translation>
    </message>
    <message>
        <source>Bit %1, fraction</source>
        <translation>Бит %1, мантисса</translation>
    </message>
    <message>
        <source>Bit %1, the sign: 0 is +, 1 is −</source>
        <translation>Бит %1, знак: 0 — плюс, 1 — минус</translation>
    </message>
    <message>
        <source>Bit %1 of the exponent: worth %2 in its field</source>
        <translation>Бит %1 порядка: его вес в поле порядка %2</translation>
    </message>
    <message>
        <source>Bit %1 of the fraction: worth %2 of the significand</source>
        <translation>Бит %1 мантиссы: его вес в значащей части %2</translation>
    </message>
    <message>
        <source>Bit %1 of the fraction: worth %2 of the significand, %3 in this float</source>
        <translation>Бит %1 мантиссы: его вес в значащей части %2, в этом числе %3</translation>
    </message>
    <message>
        <source>The sign&apos;s value</source>
        <translation>Значение знака</translation>
    </message>
    <message>
        <source>The significand: the hidden leading 1 and the fraction</source>
        <translation>Значащая часть: скрытая ведущая 1 и мантисса</translation>
    </message>
    <message>
        <source>The significand, %1 exactly: a leading 1 not stored (0 where the exponent field is 0), then the fraction&apos;s bits after the point; the float is it times 2^%2</source>
        <translation>Значащая часть, точно %1: ведущая 1, которая не хранится (0, если поле порядка равно 0), затем биты мантиссы после точки; число равно ей, умноженной на 2^%2</translation>
    </message>
    <message>
        <source>integer bit</source>
        <translation>целый бит</translation>
    </message>
    <message>
        <source>Bit %1, integer bit</source>
        <translation>Бит %1, целый бит</translation>
    </message>
    <message>
        <source>The exponent: its field less %1</source>
        <translation>Порядок: его поле минус %1</translation>
    </message>
    <message>
        <source>The significand: the integer bit and the fraction</source>
        <translation>Значащая часть: целый бит и мантисса</translation>
    </message>
    <message>
        <source>The significand, %1 exactly: the integer bit, stored, then the fraction&apos;s bits after the point; the float is it times 2^%2</source>
        <translation>Значащая часть, точно %1: целый бит, который хранится, затем биты мантиссы после точки; число равно ей, умноженной на 2^%2</translation>
    </message>
</context>
<context>
    <name>fracbase::TCutDrawing</name>
    <message>
        <source>The roundings as cuts</source>
        <translation>Округления как отсечения</translation>
    </message>
    <message>
        <source>no float</source>
        <translation>нет числа</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 в %2</translation>
    </message>
    <message>
        <source>↑ the period, %1 bits</source>
        <translation>↑ период, битов: %1</translation>
    </message>
    <message>
        <source>0 × %1 …</source>
        <translation>0 × %1 …</translation>
    </message>
    <message>
        <source>0 × more than %1 …</source>
        <translation>0 × больше %1 …</translation>
    </message>
    <message>
        <source>rounded</source>
        <translation>округлено</translation>
    </message>
    <message>
        <source>%1 + 1 → %2</source>
        <translation>%1 + 1 → %2</translation>
    </message>
    <message>
        <source>the framed leading 1 is hidden: not stored</source>
        <translation>ведущая 1 в рамке скрыта: не хранится</translation>
    </message>
</context>
<context>
    <name>fracbase::TExplanationForm</name>
    <message>
        <source>base %1</source>
        <translation>%1 сс</translation>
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
    <message>
        <source>&amp;Previous float</source>
        <translation>&amp;Предыдущее число</translation>
    </message>
    <message>
        <source>&amp;Next float</source>
        <translation>С&amp;ледующее число</translation>
    </message>
    <message>
        <source>The float before this one (%1)</source>
        <translation>Предыдущее одинарное число (%1)</translation>
    </message>
    <message>
        <source>The float after this one (%1)</source>
        <translation>Следующее одинарное число (%1)</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Формат:</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>P&amp;ath:</source>
        <translation>П&amp;уть:</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>direct</source>
        <translation>напрямую</translation>
    </message>
    <message>
        <source>through %1</source>
        <translation>через %1</translation>
    </message>
    <message>
        <source>The value before this one (%1)</source>
        <translation>Предыдущее значение (%1)</translation>
    </message>
    <message>
        <source>The value after this one (%1)</source>
        <translation>Следующее значение (%1)</translation>
    </message>
</context>
<context>
    <name>fracbase::TLegend</name>
    <message>
        <source>Bits: red is the sign, green the exponent, blue the fraction; a bit set (1) is the deeper shade, in bold. The significand is a hidden leading 1, not stored (0 where the exponent field is 0), then the fraction.</source>
        <translation>Биты: красный — знак, зелёный — порядок, синий — мантисса; установленный бит (1) темнее и выделен жирным. Значащая часть — скрытая ведущая 1, которая не хранится (0, если поле порядка равно 0), и за ней мантисса.</translation>
    </message>
    <message>
        <source>Number line: a step (ulp, a unit in the last place) is the distance from a float to the next one; the triangle is the entry, the diamond the extended value, the dashed ticks the halfway points, where rounding turns; a hollow triangle, where two roundings part, the float that rounding once would give.</source>
        <translation>Числовая ось: шаг (ulp, единица последнего разряда) — расстояние от одинарного до следующего; треугольник — введённое, ромб — расширенное, пунктирные отметки — середины, где округление меняет направление; полый треугольник там, где два округления расходятся, — одинарное, которое дало бы одно округление.</translation>
    </message>
    <message>
        <source>Cuts: shaded blue, the bits kept; boxed, the guard bit, the first one dropped; grey, the rest, dropped; &quot;more bits follow&quot; (sticky): a bit after the guard is set; shaded yellow, the period, the bits that repeat, every other repetition.</source>
        <translation>Срезы: на синем — сохранённые биты; в рамке — защитный бит, первый отброшенный; серые — остальные отброшенные; «дальше есть биты» (sticky): за защитным битом есть единица; на жёлтом — период, повторяющиеся биты, через одно повторение.</translation>
    </message>
    <message>
        <source>Bits: red is the sign, green the exponent, blue the integer bit and the fraction; a bit set (1) is the deeper shade, in bold. The significand is the integer bit, stored, then the fraction.</source>
        <translation>Биты: красный — знак, зелёный — порядок, синий — целый бит и мантисса; установленный бит (1) темнее и выделен жирным. Значащая часть — целый бит, который хранится, и за ним мантисса.</translation>
    </message>
    <message>
        <source>Number line: a step (ulp, a unit in the last place) is the distance from a float to the next one; the triangle is the entry, the diamond the value on the way through a wider format, if any, the dashed ticks the halfway points, where rounding turns; a hollow triangle, where two roundings part, the float that rounding once would give.</source>
        <translation>Числовая ось: шаг (ulp, единица последнего разряда) — расстояние от числа до следующего; треугольник — введённое, ромб — значение на пути через более широкий формат, если он есть, пунктирные отметки — середины, где округление меняет направление; полый треугольник там, где два округления расходятся, — число, которое дало бы одно округление.</translation>
    </message>
</context>
<context>
    <name>fracbase::TNumberLine</name>
    <message>
        <source>the entry is the float</source>
        <translation>введённое равно одинарному</translation>
    </message>
    <message>
        <source>the extended value is the float</source>
        <translation>расширенное равно одинарному</translation>
    </message>
    <message>
        <source>the entry lies %1 of a step below the float</source>
        <translation>введённое лежит на %1 шага ниже одинарного</translation>
    </message>
    <message>
        <source>the entry lies %1 of a step above the float</source>
        <translation>введённое лежит на %1 шага выше одинарного</translation>
    </message>
    <message>
        <source>the entry lies about %1 of a step below the float</source>
        <translation>введённое лежит примерно на %1 шага ниже одинарного</translation>
    </message>
    <message>
        <source>the entry lies about %1 of a step above the float</source>
        <translation>введённое лежит примерно на %1 шага выше одинарного</translation>
    </message>
    <message>
        <source>the extended value lies %1 of a step below the float</source>
        <translation>расширенное лежит на %1 шага ниже одинарного</translation>
    </message>
    <message>
        <source>the extended value lies %1 of a step above the float</source>
        <translation>расширенное лежит на %1 шага выше одинарного</translation>
    </message>
    <message>
        <source>the extended value lies about %1 of a step below the float</source>
        <translation>расширенное лежит примерно на %1 шага ниже одинарного</translation>
    </message>
    <message>
        <source>the extended value lies about %1 of a step above the float</source>
        <translation>расширенное лежит примерно на %1 шага выше одинарного</translation>
    </message>
    <message>
        <source>Number line</source>
        <translation>Числовая прямая</translation>
    </message>
    <message>
        <source>no float</source>
        <translation>нет числа</translation>
    </message>
    <message>
        <source>rounded once</source>
        <translation>при одном округлении</translation>
    </message>
    <message>
        <source>the %1 value is the float</source>
        <translation>значение %1 равно числу</translation>
    </message>
    <message>
        <source>the %1 value lies %2 of a step below the float</source>
        <translation>значение %1 лежит на %2 шага ниже числа</translation>
    </message>
    <message>
        <source>the %1 value lies %2 of a step above the float</source>
        <translation>значение %1 лежит на %2 шага выше числа</translation>
    </message>
    <message>
        <source>the %1 value lies about %2 of a step below the float</source>
        <translation>значение %1 лежит примерно на %2 шага ниже числа</translation>
    </message>
    <message>
        <source>the %1 value lies about %2 of a step above the float</source>
        <translation>значение %1 лежит примерно на %2 шага выше числа</translation>
    </message>
    <message>
        <source>the entry is the value</source>
        <translation>введённое равно значению</translation>
    </message>
    <message>
        <source>the entry lies %1 of a step below the value</source>
        <translation>введённое лежит на %1 шага ниже значения</translation>
    </message>
    <message>
        <source>the entry lies %1 of a step above the value</source>
        <translation>введённое лежит на %1 шага выше значения</translation>
    </message>
    <message>
        <source>the entry lies about %1 of a step below the value</source>
        <translation>введённое лежит примерно на %1 шага ниже значения</translation>
    </message>
    <message>
        <source>the entry lies about %1 of a step above the value</source>
        <translation>введённое лежит примерно на %1 шага выше значения</translation>
    </message>
</context>
</TS>
