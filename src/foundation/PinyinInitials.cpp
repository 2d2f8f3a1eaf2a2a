#include "foundation/PinyinInitials.h"

#include <QTextCodec>

namespace {

// GB2312 sorts its level-1 characters (codes 1601 to 5589) by reading, so the first code of
// each initial is enough. There are no readings starting with I, U or V.
struct Level1Start
{
    int firstCode;
    char letter;
};

const Level1Start kLevel1[] = {
    {1601, 'A'}, {1637, 'B'}, {1833, 'C'}, {2078, 'D'}, {2274, 'E'}, {2302, 'F'},
    {2433, 'G'}, {2594, 'H'}, {2787, 'J'}, {3106, 'K'}, {3212, 'L'}, {3472, 'M'},
    {3635, 'N'}, {3722, 'O'}, {3730, 'P'}, {3858, 'Q'}, {4027, 'R'}, {4086, 'S'},
    {4390, 'T'}, {4558, 'W'}, {4684, 'X'}, {4925, 'Y'}, {5249, 'Z'},
};

const int kLevel1First = 1601;
const int kLevel1Last = 5589;

// Level-2 characters (zones 56 to 87) are sorted by radical, so each needs its own initial:
// one character per code, 94 per zone, "[" for the radical forms that have no reading.
const char kLevel2[] =
    "CJWGNSPGCGNE[Y[BTYYZDXYKYGT[JNNJQMBSGZSCYJSYY[P" // zone 56, lead byte 0xD8
    "GKBZGY[YWJKGKLJYWKPJQHY[W[DZLSGMRYPYWWCCKZNKYYG"
    "TTNJJNYKKZYTCJNMCYLQLYPYQFQRPZSLWBTGKJFYXJWZLTB" // zone 57, lead byte 0xD9
    "NCXJJJJTXDTTSQZYCDXXHGCK[PHFFSS[YBGXLPPBYLL[HLX"
    "S[ZM[JHSOJNGHDZQYKLGJHSGQZHXQGKEZZWYSCSCJXYEYXA" // zone 58, lead byte 0xDA
    "DZPMDSSMZJZQJYZC[J[WQJBYZPXGZNZCPWHKXHQKMWFBPBY"
    "DTJZZKQHYLYGXFPTYJYYZPSZLFCHMQSHGMXXSXJ[[DCSBBQ" // zone 59, lead byte 0xDB
    "BEFSJYHXWGZKPYLQBGLDLCCTNMAYDDKSSNGYCSGXLYZAYBN"
    "PTSDKDYLHGYMYLCXPY[JNDQJWXQXFYYFJLEJPZRXCCQWQQS" // zone 60, lead byte 0xDC
    "BNKYMGPLBMJRQCFLNYMYQMSQYRBCJTHZTQFRXQHXMJJCJLX"
    "QGJMSHZKBSWYEMYLTXFSYDSWLYCJQXSJNQBSCTYHBFTDCYZ" // zone 61, lead byte 0xDD
    "DJWYGHQFRXWCKQKXEBPTLPXJZSRMEBWHJLBJSLYYSMDXLCL"
    "QKXLHXJRZJMFQHXHWYWSBHTRXXGLHQHFNM[YKLDYXZPYLGG" // zone 62, lead byte 0xDE
    "[MTCFPAJJZYLJTYANJGBJPLQGDZYQYAXBKYSECJSZNSLYZH"
    "SXLZCGHPXZHZNYTDSBCJKDLZAYFMYDLEBBGQYZKXGLDNDNY" // zone 63, lead byte 0xDF
    "SKJSHDLYXBCGHXYPKDJMMZNGMMCLGWZSZXZJFZNMLZZTHCS"
    "YDBDLLSCDDNLKJYKJSYCJLKWHQASDKNHCSGANHDAASHTCPL" // zone 64, lead byte 0xE0
    "CPQYBSDMPJLPZJOQLCDHJJYSPRCHN[NNLHLYYQYHWZPTCZG"
    "WWMZFFJQQQQYXACLBHKDJXDGMMYDJXZLLSYGXGKJRYWZWYC" // zone 65, lead byte 0xE1
    "LZMSSJZLDBYD[FCXYHLXCHYZJQ[[QAGMNYXPFRKSSBJLYXY"
    "SYGLNSCMHZWWMNZJJLXXHCHSY[[TTXRYCYXBYHCSMXJSZNP" // zone 66, lead byte 0xE2
    "WGPXXTAYBGAJCXLY[DCCWZOCWKCCSBNHCPDYZNFCYYTYCKX"
    "KYBSQKKYTQQXFCWCHCYKELZQBSQYJQCCLMTHSYWHMKTLKJL" // zone 67, lead byte 0xE3
    "YCXWHEQQHTQH[PQ[QSCFYMNDMGBWHWLGSLLYSDLMLXPTHMJ"
    "HWLJZYHZJXHTXJLHXRSWLWZJCBXMHZQXSDZPMGFCSGLSXYM" // zone 68, lead byte 0xE4
    "JSHXPJXWMYQKSMYPLRTHBXFTPMHYXLCHLHLZYLXGSSSSTCL"
    "SLDCLRPBHZHXYYFHB[GDMYCNQQWLQHJJ[YWJZYEJJDHPBLQ" // zone 69, lead byte 0xE5
    "XTQKWHLCHQXAGTLXLJXMSL[HTZKZJECXJCJNMFBY[SFYWYB"
    "JZGNYSDZSQYRSLJPCLPWXSDWEJBJCBCNAYTWGMPAPCLYQPC" // zone 70, lead byte 0xE6
    "LZXSBNMSGGFNZJJBZSFZYNDXHPLQKZCZWALSBCCJX[YZGWK"
    "YPSGXFZFCDKHJGXDLQFSGDSLQWZKXTMHSBGZMJZRGLYJBPM" // zone 71, lead byte 0xE7
    "LMSXLZJQQHZYJCZYDJWBMYKLDDPMJEGXYHYLXHLQYQHKYCW"
    "CJMYYXNATJHYCCXZPCQLBZWWYTWBQCMLPMYRJCCCXFPZNZZ" // zone 72, lead byte 0xE8
    "LJPLXXYZTZLGDLDCKLYRZZGQTGJHHGJLJAXFGFJZSLCFDQZ"
    "LCLGJDJCSNZLLJPJQDCCLCJXMYZFTSXGCGSBRZXJQQCTZHG" // zone 73, lead byte 0xE9
    "YQTJQQLZXJYLYLBCYAMCSTYLPDJBYREGKLZYZHLYSZQLZNW"
    "CZCLLWJQJJJKDGJZOLBBZPPGLGHTGZXYGHZMYCNQSYCYHBH" // zone 74, lead byte 0xEA
    "GXKAMTXYXNBSKYZZGJZLQJDFCJXDYGJQJJPMGWGJJJPKQSB"
    "GBMMCJSSCLPQPDXCDYYKY[CJDDYYGYWRHJRTGZNYQLDKLJS" // zone 75, lead byte 0xEB
    "ZZGZQZJGDYKSHPZMTLCPWNJAFYZDJCNMWESCYGLBTZCGMSS"
    "LLYXQSXSBSJSBBSGGHFJLYPMZJNLYYWDQSHZXTYYWHMZYHY" // zone 76, lead byte 0xEC
    "WDBXBTLMSYYYFSXJC[DXXLHJHF[SXZQHFZMZCZTQCXZXRTT"
    "DJHNNYZQQMNQDMMG[YDXMJGDHCDYZBFFALLZTDLTFXMXQZD" // zone 77, lead byte 0xED
    "NGWQDBDCZJDXBZGSQQDDJCMBKZFFXMKDMDSYYSZCMLJDSYN"
    "SBRSKMKMPCKLGDBQTFZSWTFGGLYPLLJZHGJ[GYPZLTCSMCN" // zone 78, lead byte 0xEE
    "BTJBQFKTHBYZGKPBBYMTDSSXTBNPDKLEYCJNYDDYKZDDHQH"
    "SDZSCTARLLTKZLGECLLKJLQJAQNBDKKGHPJTZQKSECSHALQ" // zone 79, lead byte 0xEF
    "FMMGJNLYJBBTMLYZXDCJPLDLPCQDHZYCBZSCZBZMSLJFLKR"
    "ZJSNFRGJHXPDHYJYBZGDLQCSEZGXLBLGYXTWMABCHECMWYJ" // zone 80, lead byte 0xF0
    "YZLLJJYHLG[DJLSLYGKDZPZXJYYZLWCXSZFGWYYDLYHCLJS"
    "CMBJHBLYZLYCBLYDPDQYSXQZBYTDKYXJY[CNRJMPDJGKLCL" // zone 81, lead byte 0xF1
    "JBCTBJDDBBLBLCZQRPPXJCJLZCSHLTOLJNMDDDLNGKAQHQH"
    "JGYKHEZNMSHRP[QQJCHGMFPRXHJGDYCHGHLYRZQLCYQJNZS" // zone 82, lead byte 0xF2
    "QTKQJYMSZSWLCFQQQXYFGGYPTQWLMCRNFKKFSYYLQBMQAMM"
    "MYXCTPSHCPTXXZZSMPHPSHMCLMLDQFYQXSZYYDYJZZHQPDS" // zone 83, lead byte 0xF3
    "ZGLSTJBCKBXYQZJSGPSXQZQZRQTBDKYXZKHHGFLBCSMDLDG"
    "DZDBLZYYCXNNCSYBZBFGLZZXSWMSCCMQNJQSBDQSJTXXMBL" // zone 84, lead byte 0xF4
    "TXZCLZSHZCXRQJGJYLXZFJPHYMZQQYDFQJJLZZNZJCDGZYG"
    "CTXMZYSCTLKPHTXHTLBJXJLXSCDQXCBBTJFQZFSLTJBTKQB" // zone 85, lead byte 0xF5
    "XXJJLJCHCZDBZJDCZJDCPRNPQCJPFCZLCLZXZDMXMPHJSGZ"
    "GSZZQLYLWTJPFSYASMCJBTZKYCWMYTCSJJLJCQLWZMALBXY" // zone 86, lead byte 0xF6
    "FBPNLSFHTGJWEJJXXGLLJSTGSHJQLZFKCGNNNSZFDEQFHBS"
    "AQTGYLBXMMYGSZLDYDQMJJRGBJTKGDHGKBLQKBDMBYLXWCX" // zone 87, lead byte 0xF7
    "YTTYBKMRTJZXQJBHLMHMJJZMQASLDCYXYQDLQCAFYWYXQHZ"
    ;

const int kLevel2Count = 3008;
static_assert(sizeof(kLevel2) == kLevel2Count + 1, "one initial per level-2 code");

QChar level1Initial(int code)
{
    char letter = kLevel1[0].letter;
    for (const Level1Start &start : kLevel1) {
        if (start.firstCode > code)
            break;
        letter = start.letter;
    }
    return QLatin1Char(letter);
}

} // namespace

QString pinyinInitials(const QByteArray &gbk)
{
    // Stop at the first zero byte, as the dictionaries' stored texts never hold one.
    const int end = gbk.indexOf('\0') < 0 ? gbk.size() : gbk.indexOf('\0');
    QString out;
    int p = 0;
    while (p < end) {
        const uchar a = static_cast<uchar>(gbk.at(p));
        const uchar c = p + 1 < end ? static_cast<uchar>(gbk.at(p + 1)) : 0;
        if (a < 0xA1 || c < 0xA1) {
            out += QChar::fromLatin1(static_cast<char>(a));
            ++p;
            continue;
        }
        const int code = (a - 160) * 100 + (c - 160);
        if (code >= kLevel1First && code <= kLevel1Last) {
            out += level1Initial(code);
        } else {
            const int i = (a - 0xD8) * 94 + (c - 0xA1);
            if (i >= 0 && i < kLevel2Count) {
                out += QLatin1Char(kLevel2[i]);
            } else {
                out += QChar::fromLatin1(static_cast<char>(a));
                out += QChar::fromLatin1(static_cast<char>(c));
            }
        }
        p += 2;
    }
    return out;
}

QString pinyinInitialsOf(const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    return pinyinInitials(codec ? codec->fromUnicode(text) : text.toLatin1());
}

QByteArray pinyinLevel2Table()
{
    return QByteArray(kLevel2, kLevel2Count);
}
