// The schema upgrade: the step list (each shipped step pinned by its digest),
// the runner on real databases (up to date, outside the steps, from version
// 336, a failing step, a register one step behind its schema) and its message.

#include "devsupport/FirebirdFixtures.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/schema/Schema.h"
#include "register/schema/UpgradeSchema.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <memory>
#include <tuple>

using namespace glebar;

namespace {

// The first step of the head-of-household table.
constexpr int PasCapGospodarie = 344;
// The first step of the highest document numbers given.
constexpr int PasNumereDocumente = 347;
// The first step of the document values stored whole.
constexpr int PasValoriIntregi = 349;
// The first step of every document number given.
constexpr int PasNumereDate = 353;
// The step that forgets the sex of members without a valid CNP.
constexpr int PasSexFaraCnp = 355;

// The SHA-1 of every shipped step's text (UTF-8), by number: a shipped step
// never changes, since databases upgraded before and after would differ. A
// change is a new step, which adds its digest here.
const char *const AmprentePasi[] = {
    /* 1 */ "ab8f5dd35a676c3384d58d34bcee81d0c3355a29",
    /* 2 */ "8725bae2a372ca85a335743d25a1531a1d2cb29f",
    /* 3 */ "1b34dca483a18e09514e8da497fb48124f7d44ac",
    /* 4 */ "3fd8e1dfd5b0c43f33fd7e6780dfdf299e99240b",
    /* 5 */ "5df67829361be2dde110e001bd8d4d4e64e4ee81",
    /* 6 */ "ca03ef75f2ad6d81139eb85725c821758e4f3260",
    /* 7 */ "69a8a8a237895e63d651c2ec53358c8cf65e1c42",
    /* 8 */ "2632c65a165b228d720131ef82ef32a3e717174a",
    /* 9 */ "60db221c71a52d541cb7d4840d5cc5a5b7b06d92",
    /* 10 */ "6dc57bf351d106598347a1a0c1a6a3288157cc36",
    /* 11 */ "381726eafe3081f635c6348fb083c247e84db36b",
    /* 12 */ "d28c6a313a30182d9a86a4acdae9444a06205631",
    /* 13 */ "b8ae6d7d3e652c6e91a3f1fed8e443b1cad0f2b4",
    /* 14 */ "30abae541865dc3be8a2396752d214c04aa6de48",
    /* 15 */ "7c0e87a38d52231c4ec3f24212951f0a18e2b0e1",
    /* 16 */ "3f314ee6f5828b069b4724149c7b5856a9a2ff04",
    /* 17 */ "675255ccff74fd8aa0945b41c1fdb0e2730f8edd",
    /* 18 */ "437b2065e6b0ad09e7b4bfa2625c740862283864",
    /* 19 */ "2b3905c5dc649105eb7ba258600f23506ec157c4",
    /* 20 */ "803327c6927dfd2eb43aa516ee028baba974672e",
    /* 21 */ "3ac675e5a8b3c550adc22e30cfdc15158bd305fe",
    /* 22 */ "925e15e94d59961f31be9fb9280dc50c737f0d15",
    /* 23 */ "72d8ae1fcb5644ba7eb0712a19d077750458f8af",
    /* 24 */ "7edd281fc602804562594d38d6ca95abcba30317",
    /* 25 */ "c0c1c8a8c30abb19d702d7384d99629ce2a84e7a",
    /* 26 */ "8dbf5a56f4e3e13ff9c211fd72c94b6dfbb56633",
    /* 27 */ "84788ec189661a8908f37673107b44ba2daf3186",
    /* 28 */ "84b10c72c256ad2f9f6d0e9d70fa795684f30091",
    /* 29 */ "502522bc786ac80b5e95067115920a0394182f93",
    /* 30 */ "f507a967ba433a56cf16deca1545f6c908940221",
    /* 31 */ "8223d85b6e8ac0b3c20bc5aad010348600c35529",
    /* 32 */ "0357476f545ad52344268ca96893fd16671b5026",
    /* 33 */ "720f66b80912c92050351f77a6e24460fabc45f9",
    /* 34 */ "d1f2ea72989eb8ca468969d73598408f3a8bccda",
    /* 35 */ "065b971bb5b6fdb492aa86dfb0c829f95c5a7882",
    /* 36 */ "2d5d494e30dbd1957eb0b23d885541e555f21612",
    /* 37 */ "bfae7e68256f9267f3f5124d0a26eedd17d76e72",
    /* 38 */ "63719d2dfb0bf16cfeefabb94b05988256abe162",
    /* 39 */ "390a4d58efc1951b173503485f2a8e7596497aef",
    /* 40 */ "cf363a3a2e7e77c894e38e1239288b09265c3004",
    /* 41 */ "250bd951b7a9c53bf691b23dcc9a6619b2eee209",
    /* 42 */ "d22a63e7203b0efe705d0c4a30b2f670d3afd54b",
    /* 43 */ "86985509b3dc06c6742c2309f82ec5a56e1fa04f",
    /* 44 */ "b3a837de32026790747f716176d87d26103b89dd",
    /* 45 */ "72c50bb30db92fdffed1aa8e41ad936605fb4505",
    /* 46 */ "0634615873cd7247ecb579c57edfaa1898ecadd3",
    /* 47 */ "6cd80c08b33233b958080f86790aef981c6b2b96",
    /* 48 */ "91dbc6f7fd1ff3179862460a1ec66dd169e07599",
    /* 49 */ "bba486b5e3b7ec6260f550c7351000eb32234a97",
    /* 50 */ "258b408c7e343d966d3ec5078d3d0482ab823951",
    /* 51 */ "5014140be545228697ede779e3a463e675a548f3",
    /* 52 */ "a10d9d4afa63214b4d783bf241dc481f7fbf2b45",
    /* 53 */ "6d12debbc250b1bbb229828ca402a9ef112c7294",
    /* 54 */ "e187a980763f6e172ea8c0d334e3f9c3ec1a88e5",
    /* 55 */ "a38cd74942139769b12811acb765f9a0450b4651",
    /* 56 */ "693e445b653a71f9e3b0a1d52e55ebe68b6eb570",
    /* 57 */ "d0a526c4b0ec9f7cf7c995b4b4ccc280a9709483",
    /* 58 */ "c5c8f0c4a4cb508fc0918b5c589f13e0e29ba50c",
    /* 59 */ "e786d57f4e597fe7f9c53e4a72ed97b29fdc75c5",
    /* 60 */ "a83caa06f2e865f3acda4f83294d0d77c3f194c6",
    /* 61 */ "f02a4fc65695fe25154fbdfaf831790336ec16c6",
    /* 62 */ "d0383c6c3244804757871af5774a6f9766f00aa7",
    /* 63 */ "12674d90c1611d57d0fb48ded1792831b6ea4c9a",
    /* 64 */ "1504323aba459951912542cc001eef992761b94b",
    /* 65 */ "47ba1bcfafefdeea34a970e721337bf246984bfe",
    /* 66 */ "7ffce1896fa2af4628a483bece8dbd990c57338d",
    /* 67 */ "75b77635ad4ec00e5a895abbd5b061fe0d3b02e7",
    /* 68 */ "6f69d6277008062ca1b45c459d6e979899254ddb",
    /* 69 */ "57469a05d1848c648fcd204ced7ebe03ec66b468",
    /* 70 */ "6a5048e2f87fb4808de3d2acaae616a5c9bd4e1e",
    /* 71 */ "26f2c55086c302101a0ab44fc797bdfa322be486",
    /* 72 */ "7a115d02c06ac74cfc3cd40b64e648f2584078f0",
    /* 73 */ "e9299b0bf14f3504cba88e89376a9e7a3d39cc2f",
    /* 74 */ "099fd73e4ed83590799840653d01196231d0ebe3",
    /* 75 */ "8ca7cdcc9597ebaf976a8c33916e4b4d502d224e",
    /* 76 */ "99331c30dea14c2f1c6fa0daea92b29ba9ece343",
    /* 77 */ "0f05ae7452296fe46633d49934b86b916ab7519f",
    /* 78 */ "0e238cbaa591dc79c9f381de4c7fb32e03e6a139",
    /* 79 */ "51272e9ee934aa287e9a2099c262efef92ab32dc",
    /* 80 */ "abbcfeb2990875d8922575f834d1a32190a6fa56",
    /* 81 */ "ccd1b425755890eda38f8e0096aa2a2db3c2cbfc",
    /* 82 */ "9ffa9cd0800d588187d1db17713830df75a47838",
    /* 83 */ "7fdcb3dbacd4864107d5469e1929975f16ebfcea",
    /* 84 */ "944d1715f2788e9bc7951cf0108f67f92deb8716",
    /* 85 */ "c30db2e685c4569083f0b4cda0f5ed497337a0ea",
    /* 86 */ "4b209b692fb48e83c7b529d489ceb05f87539388",
    /* 87 */ "51edf626cde4fa609e2be99c1c1acaa431d01300",
    /* 88 */ "77ae81817dc805bca022edf77be05d8daf76c121",
    /* 89 */ "5bced25d2d83ea6eb16158e785061215e3b5a704",
    /* 90 */ "12a27892c1e5d9b782d45cb45121b857abe3d981",
    /* 91 */ "a65aea9823fc0622ceaebb08157d62f5814e9a31",
    /* 92 */ "b40a268f963d636442f284785838d9987b69f397",
    /* 93 */ "da700d436384001c2360073edeae9561bb55f147",
    /* 94 */ "f537293d567e3ebcb17ec7b243eb459cde224495",
    /* 95 */ "a4d09b2c0e6276e7f758386aca6c63436bb9ae62",
    /* 96 */ "aed9cec7f81c0ed7bd869bcfd3df60a478e8fe7d",
    /* 97 */ "187cccf39be02b41013fcdb1cc66efa769294aa7",
    /* 98 */ "c6350476dc3df2ee8769019de1672f491131aa2b",
    /* 99 */ "1a137e80d258d1c99eee81d221672827d0415814",
    /* 100 */ "b07f27c4d7f99f0f8c624c81b2e770b4854f03e0",
    /* 101 */ "e65f911fa86a77976d5c0f369d49265c41b5a5f8",
    /* 102 */ "aec7764999691b7829acf225a038443a1aa27191",
    /* 103 */ "88082fb18aeea0b3bd9218e576d3096c9c1283be",
    /* 104 */ "a929083f66da3e4010e20bce93553cf05022b551",
    /* 105 */ "631afe2ca1402e6755c0b4920f3710be9adeaf5f",
    /* 106 */ "1842b67f53938fee9ca07780dade74afbf0ca911",
    /* 107 */ "eb0083b4a4a6537b906b83d32040a3f7ffe203c5",
    /* 108 */ "363d7dde658cba467bb810c85f74e105fe9c0721",
    /* 109 */ "d0928123bdf27bc0daa73d622ae6e5e5274c0deb",
    /* 110 */ "fa8aa74f2234515f1f4cf3d8c117ec9e718ac49f",
    /* 111 */ "fcb807c9bfe6f0a90cf1afab1428f11c4cb69cb5",
    /* 112 */ "ff2dce261d7d86d62d03047b33a77cfb369d504b",
    /* 113 */ "cf4466c81b2771680a25c29dc2da259f07c00b2c",
    /* 114 */ "f4a3edaedaf0f466182d939221cc9bdf7c7ce2dd",
    /* 115 */ "4fd1bf4658a7dd5e6b2aecff5a2b0cf399f697b6",
    /* 116 */ "07e3557b379fb017408820b0097c8e263c4bcc24",
    /* 117 */ "38cb86136e0c7292dab5f856063356f9bcc6f515",
    /* 118 */ "3f565d947e99cd11832d617f29385e2b269b8a9b",
    /* 119 */ "0ef00a824330099c717bd081d022472fed075d3a",
    /* 120 */ "3823d5ca4796e6fed225ad2504b59aa7502d4766",
    /* 121 */ "6fdfa25439cbca2e9f203351c7468c5199e5648d",
    /* 122 */ "40f81dc8ad1c34c767b9920cc463568d042fd98c",
    /* 123 */ "8efc07e6d72a2762752b550c335ba490444f4501",
    /* 124 */ "81fc85caf1489c08164ba3920957af4b0b51c567",
    /* 125 */ "788979f6f21e8ce20b419d6ec8fd2922b48634e8",
    /* 126 */ "25fec599c8b5cc0e677cd0636b592527ecd4a9c2",
    /* 127 */ "36f29d2adec82471b14993506348d8b8cca6b6df",
    /* 128 */ "7584bb6277066efacd20d8684c340a73dc3f4382",
    /* 129 */ "fe2d64eaa99c85c485956fb4e6364d1e157a88cf",
    /* 130 */ "11ae41c9495f9ff083f3dc80fc48d50ac5ff4176",
    /* 131 */ "6ad6f76440c05c7d1c977230e783d5dbad8c80eb",
    /* 132 */ "5f7ed8d986c3087bb7825d4278304bc6b2342c90",
    /* 133 */ "9f197789af8c51b5be56e0a21df78d76512b87cd",
    /* 134 */ "d2b025deebb4dc1a24e1bf1383460d63df3b665b",
    /* 135 */ "7c3b02607786f248e4e9e89c23297438e76c5603",
    /* 136 */ "3f9b96730fd6bee11a1844031cee6e1697399d38",
    /* 137 */ "639c332214cd341e5a0dcb031f66b9c2fd74890b",
    /* 138 */ "f25e42dba72c51a03fa188ddd5bb6ab51724bd2a",
    /* 139 */ "fcfad7c7d285fe9be1242f94befe6581e7052b6f",
    /* 140 */ "e35ffb3d83a0da36c04b47e91aa554a7b1d3505c",
    /* 141 */ "e69b8de905fb9320324a9985724f743c2903080a",
    /* 142 */ "d8ac1b25ef050d433060375c56116734285c6953",
    /* 143 */ "e6dba5b7562ccc7cc3b12bcd3f6443f279e97647",
    /* 144 */ "04c7efc4c3db80705d44a46f19dbf7638e815e77",
    /* 145 */ "4ba70a5ee756f57ef7d1ee1d6b62b2a15b0fe683",
    /* 146 */ "6e0bc4b7f9c8b02bc739400237be4c5b689d01e3",
    /* 147 */ "3592feb671e0e0b6ac3d47392f5d8daa49a11c73",
    /* 148 */ "be1daeb7d0d626616a8e1358659b2d64ce8ab824",
    /* 149 */ "04159331ff79fb8b57be2405bb3b3325bc5be39c",
    /* 150 */ "5832d76b6985835f29c8309640d9a7f93cd3b9a6",
    /* 151 */ "9a9af89b5fbb2647358773326bcff344bb3cbfaa",
    /* 152 */ "e9ccc26b9bd435293e510cd1acc0256936333b0d",
    /* 153 */ "442b62be8035cbc7c86c24a8a56dba9430c838d7",
    /* 154 */ "b8be3e29d006651862a8376514ddcd5c684cbc0d",
    /* 155 */ "4a16f84b9dc5beda687b17e166bce919986215a1",
    /* 156 */ "d664127435056c4bc3c1649a78d3e0d4263039ca",
    /* 157 */ "c4eb36f04c94c49efc7787a212dae3ec4fcd1d35",
    /* 158 */ "e1248517931a3811bb33a5c3c9f0e483226d98b0",
    /* 159 */ "2e2ff90d9bbf8a108100530c761e553d9c7c37c0",
    /* 160 */ "71616e6604c6652761943034e78f73159ff32b5e",
    /* 161 */ "9262beab81f2ec2fcece804b3cb1d6474755afe7",
    /* 162 */ "ff02603c12a57dc0cf0a7612cfd75fa5d1147b62",
    /* 163 */ "f83e06a2dfc2c716aedcff901f138f8c964eabe1",
    /* 164 */ "b86be043fe9bb5eb03e4b8f140289b8742903177",
    /* 165 */ "be635f9fe27d3231af63855d04a14610136fb7f5",
    /* 166 */ "976ff233b5d400f55aa2d00644124c86a91f9ef7",
    /* 167 */ "bf76e35466b22db4815a35aac457a6db6f6b1d97",
    /* 168 */ "37b2ffb7adf38cdc2c9dfc2f35d105a39f6f0729",
    /* 169 */ "8c0dc132dad5c2230ca5c2aa42f58160fde971fc",
    /* 170 */ "fce94bcf2532522dd260e028dea290e995f4b245",
    /* 171 */ "fd0c53e591f8fc71d3b820acfc564888cebbd766",
    /* 172 */ "599d2d7c286ebfcdd5dc9b78f0ff5905c8d75cbe",
    /* 173 */ "8eea898c66d81591823184e492cd19750ca2c0bb",
    /* 174 */ "5e9f628da518d3f1a4583af87d7be6e8cad24441",
    /* 175 */ "3c9665f574861902991183615572e5a91f30f1b3",
    /* 176 */ "597bd7c40640084de8c9233afbc0c1ca8eb6324a",
    /* 177 */ "d5a1bd32864849b2bc41bfadc1ade67102d05159",
    /* 178 */ "8eb5b1c397667ea929efc4b1a489cc8093371c66",
    /* 179 */ "2daf24e5611662b8cc9b2f3a5cbcc25ad06503d0",
    /* 180 */ "c42bae199991095b99b0922496483f75bbd6230a",
    /* 181 */ "139f65d52a257d0549aaaced6d833e055ae29f68",
    /* 182 */ "fe69a88623386f20aa163acca3103885b68ad8c7",
    /* 183 */ "bd00141f4d10a206d263c3ad5f1bfa5ee18d1513",
    /* 184 */ "42574d6e9b54e071c6f517136e6528dc2aa352ee",
    /* 185 */ "5e0bc6a8a79f767e0f44f0edc35ce2ac1f8a0fad",
    /* 186 */ "4a286811043e338c602ebf325918983442e76cb5",
    /* 187 */ "7b8f7839a4c5931bcd3d25851a2c90468f702165",
    /* 188 */ "ac359da58fc8225d8667be817b01d5e1992e05da",
    /* 189 */ "c24fdf8b0cd4914dcdc43d047bf3899cd7d846e5",
    /* 190 */ "7e6101742d6e7baaf73a83cead6fc5fd89985ef1",
    /* 191 */ "d70ec4654bfc90164e9d3f708c409034d8b7787c",
    /* 192 */ "17046fcf77e618f1f975b5ffa3a1fd898363d606",
    /* 193 */ "ef13e89c8e3c9be83d69c20c04967b8a0044fab7",
    /* 194 */ "253f4f8d1be324477f4ffe4fc397fe7daff8fd39",
    /* 195 */ "17774b3365f8e7679df94bb00ef992bd58502eed",
    /* 196 */ "d9891275b907a3fcca82bcfc455c74d5738a7b5a",
    /* 197 */ "1a60818c47d9454e9966dc1d68dae44dadeba4a8",
    /* 198 */ "4304da7b8aee31f1e86d8d51fc002eb125d8c030",
    /* 199 */ "8a8678507fba3576e2a5e543cde94833001a48d2",
    /* 200 */ "bf4d38979986e1dab3ae15fbc37d176578cfb1a3",
    /* 201 */ "df5eacea74d7e981d03f31afc5c061574e9e2091",
    /* 202 */ "1d8e2f5ef1527be68346aebae3f3f5bbb278b6be",
    /* 203 */ "b49e5c6cf851bf7aac1f357afa0e78d16fdced66",
    /* 204 */ "6bbbd08befe509b4e9eec2ea0e976a68e31969d1",
    /* 205 */ "eea5cb99279a0907be682ab81e397df31621ea8d",
    /* 206 */ "90209e4682eebd4325b9508fcc1fea5a73f46257",
    /* 207 */ "aea26b4ef9a9504aaaa59754a769be44b95e146d",
    /* 208 */ "52fddb5b100a92851545a4da0891fbbf8f735380",
    /* 209 */ "5f1d1a121d93bab46f68313047c49da13901f24e",
    /* 210 */ "1dd414eb26fd54d8d67c6a138b9617d7510e512c",
    /* 211 */ "4ca2f23ecd713eccb679b6cb0396e7536201afc5",
    /* 212 */ "9fc85e25995f09214dcdd67eb540734263b67856",
    /* 213 */ "45f685025751365bc88f11b80748dfbdb9f32fe5",
    /* 214 */ "dce360ed2d837ec7c818b9bc839def9123d6c760",
    /* 215 */ "eea020a8bd6be3c76c944e42b0a09cf7865d3a23",
    /* 216 */ "d55002a7ba1e77c3e9deeb84a6c2a79ec75bbbce",
    /* 217 */ "9f92a9bd88671bdf1adea13898254011ecd2170b",
    /* 218 */ "c2020f52fab38a185e23cf0114c4ee712b189748",
    /* 219 */ "e50e924247ab699a167bb1f65e98a407157bd194",
    /* 220 */ "a6cbfed954766dc8bc947a2d556c7297f1421770",
    /* 221 */ "f0b17cfca4c2b5fbd764b1bc560ee139ec5f00c5",
    /* 222 */ "13e1debbbfaea9a3463700d20e758689ba9ba1bc",
    /* 223 */ "dee9a672a22334d47e641aded372fa2d174280ab",
    /* 224 */ "80df265c81e4f70925f63042b8b7653dc1c97bf4",
    /* 225 */ "b8b7e4e1fb8e7073d754c64330219882a947406d",
    /* 226 */ "c7a6d226b1fa55a1a0f6b6abb04485c1ff74b586",
    /* 227 */ "1c506550c0fc485c8afac1ab770f925a3ae9b01a",
    /* 228 */ "a24bf489d2929c5ec8f0d311aaec8427ab774013",
    /* 229 */ "12a3e1a249b433fa80e3a10c86bde6bff662286d",
    /* 230 */ "381be4ad2f2401c8d63e0b86614d5c7888e8aff4",
    /* 231 */ "545fc2476b3adaf264f14d89cbf126dd9db9630a",
    /* 232 */ "d800c66e7009f6989b83038114c3fd19de75f047",
    /* 233 */ "3816f0471f9dddd78bde2f115d9b5738e7fc61b6",
    /* 234 */ "15ce6fb6e75ca91584ac0b79fffbd00a20a8db34",
    /* 235 */ "abb4c0bbb524a37414703bd5496f74978b811f1a",
    /* 236 */ "1f1d86cac00bde3daa6bc9d8281d92c9914b715a",
    /* 237 */ "608fdc58e99cdbc7a8135f0940d7ffeefd995f9e",
    /* 238 */ "2859973e989953ad9e899762d9d72de71dbe5231",
    /* 239 */ "2f905aef90e3b97a4c5f91b4e1db7f35d7e28886",
    /* 240 */ "4aa7340ca3a5cc2149ee92e0e3b0d4083b9dd537",
    /* 241 */ "ddd49c936d4c80284762d60b71f5a558dad38816",
    /* 242 */ "39ce2d10b4b58f7b8c6de112395d80336edaaee5",
    /* 243 */ "66de40c997d5eb68f3205a1e7deae025f6bafe6a",
    /* 244 */ "327eb10e0c0d55d718534bf962e9d3d30e20b40f",
    /* 245 */ "6775e218d8be436b42b246f8313284ed2eb0e0ce",
    /* 246 */ "0a4ba4708471af9594f4120453b326edb7ab813a",
    /* 247 */ "bed60d3a0a8b45451d938afc173fef4ff363e59d",
    /* 248 */ "cc3244276c67cb9c3f5a0dfea0ae2999de2b9834",
    /* 249 */ "fa95ddd2a981cd2028e9e47f5354263cada3ea92",
    /* 250 */ "3bbd4323fbf1c728c584801acfee57d0b8d33d40",
    /* 251 */ "cd333824415100dd78dc9e7c9eec8f7f90afb612",
    /* 252 */ "4d6b3caf11de97b471b72dac7eeb4376c7b047f8",
    /* 253 */ "129991e11ae46c0705f9697d38557f66e7a5ea7a",
    /* 254 */ "6ca2f01f7d13bf7332ec1d5c792636244ebb973a",
    /* 255 */ "09ff43c49e3ce11a31924dc28d1a7b672b7ddba8",
    /* 256 */ "b6113c037acd79b94fa7ce36dd3b5d458ba81071",
    /* 257 */ "689dd102ec906faead4151317edb1b210d1ae47f",
    /* 258 */ "74a3e4c78fe8ac8a1b8e25f079c263b3af296c7f",
    /* 259 */ "5bc884896b48e1169e5de1cee27877ef881a275d",
    /* 260 */ "e3095367beac9003d91af216d1541ebed37cc68e",
    /* 261 */ "c7afc8eb1dcc1c43fdf7e731f9a2aacf50fe8a05",
    /* 262 */ "bf2f2452fd3545beb1e6496bcefbdb6be9047359",
    /* 263 */ "f6e14e9c30e15c9966c0126299a3e72ae2093d3c",
    /* 264 */ "f31db0ded677a08b875e1d2f61a2616165411fac",
    /* 265 */ "7436864c552fd9a08f1832d1eb20552be4e17c0a",
    /* 266 */ "d9fda5c61d2cbce13d63b5cebe1dd2860b5e8e9f",
    /* 267 */ "a4a066781f0b84381ae8da66eaa3511be5f6354f",
    /* 268 */ "4b209b692fb48e83c7b529d489ceb05f87539388",
    /* 269 */ "4b50a4c6fb0fbbe79400ce1590abd879d0769435",
    /* 270 */ "580d2a52c2984fe220bbff272c4f0e4077052cbc",
    /* 271 */ "ceabdcf35a73c0e87fa1167563357f32089aef17",
    /* 272 */ "9dfc6989abd9600f466813599d783ae2ec7f3939",
    /* 273 */ "c77e3cab694963a6e61c6714764a3233e4570620",
    /* 274 */ "23b2c2869ed1be235b523130a8282bf009db8eaf",
    /* 275 */ "2a1e80b065bc035c78ed25e2242c616b190dcb34",
    /* 276 */ "ea9eca3cd8e834dd390667b007ba7e8f7a90fe54",
    /* 277 */ "63503dff2e4645ddeae61897b3d58701e5bd9a71",
    /* 278 */ "79850a51daf8893beeaa4a7828e9ff8d096cb18d",
    /* 279 */ "65a58d402a372d257cd4501ee835a8c505220877",
    /* 280 */ "e6cce260c327ba93923589342916e23747296663",
    /* 281 */ "d01e97ff1268c606d5ca885ae71ccd4476944542",
    /* 282 */ "33596dabb28ecfd01ea53a1ee4847b081c2a3b36",
    /* 283 */ "39d2171d68f707060f9f2f6f0186f6a08863bc95",
    /* 284 */ "289352d71782300b1433d9dd506bdf2f164ec01d",
    /* 285 */ "7f7373c81fd95b4f5ebe93c24824201380e308ee",
    /* 286 */ "214aac71c3fe748b6457d3a77b70bb88b5cbb4cc",
    /* 287 */ "577ebb7c65ecea42c6abb911ec09cc26960c174a",
    /* 288 */ "5c3b052832f6ae0d694f2d052e358eb99593d781",
    /* 289 */ "e28c4b7a95552acbaa458fd6380821bc378bf712",
    /* 290 */ "633624be896d859678aca1d8d3856caeb037b6bf",
    /* 291 */ "1ee96482782b8a0c4eefca713b7f5781f4ca4dde",
    /* 292 */ "2343bd8537a8cb17be11b808bca12f6b481af6c6",
    /* 293 */ "174dec5de1383f917274b5ac7333ad73274d415b",
    /* 294 */ "fb0d370ea1c653bd274aff5ec12eddb94dc46587",
    /* 295 */ "cd3f93eba4f99d8052bc7e55de2a0e7cac86d832",
    /* 296 */ "f9048908d7a11abe7c0767702f072d8ba7dfc9d1",
    /* 297 */ "79e3b8c53bc876dc462d338301defa1ff58b1d2d",
    /* 298 */ "b5b6dbbd815daece381a5a7e66d3ed75d9d74c7c",
    /* 299 */ "90f0ea7cbb001560eda0ab2094dd20d55bf961c6",
    /* 300 */ "6d7e041533eeabab8d0e542ed34c12a6a346c949",
    /* 301 */ "2c5be76721f3cb66a01d4ad62a4557b5c0e11639",
    /* 302 */ "253ff0557c07595113fa735c55f6c4b3474cb1ba",
    /* 303 */ "3e4d6990bf61376a6d65ffa3de7c9e664ebb4f4d",
    /* 304 */ "86e8dabd30e2c6b715707c98e4699f3efeeb7dbb",
    /* 305 */ "8c277d3562a2e8151e24d92eb944eef28c7dffbc",
    /* 306 */ "4b8d87bf7758f60bca9b6f4af5774a11c72b43c3",
    /* 307 */ "36f2018ad72044f50425392eaaa60382fbbdf906",
    /* 308 */ "625f346f27b847cd1b6f80a4c6bff76672d085f8",
    /* 309 */ "d7660c0d78f000b59ab0c57784b7407298a54ad3",
    /* 310 */ "a46c4539595b5664b53d88f8e22f6fb7abb0631c",
    /* 311 */ "b668305592f4dee6359fbf1fce838b2cb4bec9ec",
    /* 312 */ "71390aa3fc53032fa923fbeb73c6f6d6640b664c",
    /* 313 */ "200d371a0e3e8ecb422e34dc6f326727583e543d",
    /* 314 */ "986ad6bc179ed9ef027b67a462bb60b85eef3343",
    /* 315 */ "305c9e0c2d005ee723008f36a3c300d621bbcb41",
    /* 316 */ "9656baa2d9cd66b6385c75c84449c21ee43a64a9",
    /* 317 */ "10fac9b0d2903834a27a1a638085d5bc0b8100fa",
    /* 318 */ "16f4d3a1d4cff658a04f3163d2a5c74826cd5206",
    /* 319 */ "845f8be0198925e13ca4c4db12f4f28c6f7dab3b",
    /* 320 */ "a34dd3d3969c6fa3c7b41302641bf6db5a058a34",
    /* 321 */ "6a84b006b569b4c9793d9a27f922cd21d038c0dc",
    /* 322 */ "99cee8f0c4556459181ca356255c3942cda6eb19",
    /* 323 */ "b8098353b3d5219b272aea4acf161a7e5a2fcd1d",
    /* 324 */ "b311886369109ed340e66d7c2730eb4372324d13",
    /* 325 */ "3e2dc58d254a610e19be41465279543e301f1acf",
    /* 326 */ "db4787a95bca7fc2479e521236a7a69b227694b2",
    /* 327 */ "9bad330e1b37d21fb2f81d173e910c4760745b64",
    /* 328 */ "6879b4d316bb321a30640f814e34f4f62eab3019",
    /* 329 */ "eaa4989781a9f0483f4b42719b18598fa4ef66ba",
    /* 330 */ "d94c99c566180040d1ad6400033106ef3918fe8d",
    /* 331 */ "6b4e05d3f0487b60b62d5fb05a123bd08638c373",
    /* 332 */ "a51fbde4a0537bb16ecc1bbefd888ad4ea8a7278",
    /* 333 */ "e70867a42c42bdeabaf1d7f081f984e7465b424b",
    /* 334 */ "ecff4523244cd5f1c722d50d3327f2aeb670dd59",
    /* 335 */ "0cf4879e4f2b44342931abcffa75c5c57f49e6c6",
    /* 336 */ "ee0af24abe0c8d73e60764bc22c322727214d6d8",
    /* 337 */ "35b0ca502726f17fbfa139be4197cdaa3bfe6172",
    /* 338 */ "83ea331a390aa01cbb4c44dbe868a7f759c0bf6a",
    /* 339 */ "0a1a48cdbc73c5bc56cb069e9c58f3a82808be2e",
    /* 340 */ "104ad3485639f8d97c1f7c3ee8031ae23bf1e078",
    /* 341 */ "8b8177787086538c03487e57bdab47718b56b7ff",
    /* 342 */ "c7e08f483f0368d5685736c2255179ae6bc95f82",
    /* 343 */ "cf58fadbe0536a1f9a6a94ba2019137d2b19a310",
    /* 344 */ "7fddcdad712aa6af12ebceeb3882320a986fec23",
    /* 345 */ "fdd1bba1603fae7a5905d76177aee6d5693b2913",
    /* 346 */ "d99cc1385e75cf261590b931e1f54d01a0af3d8d",
    /* 347 */ "2c2cb54a1ddad36640d7d366dc23fd708cc9e1a5",
    /* 348 */ "db74eb66cfed40f23ae370825c71d86a11cfbe4d",
    /* 349 */ "0c5ab7b82806e9082ae06cf43c70d0a29f946564",
    /* 350 */ "9f3b4d2b10a82e23830ebfcfb4d62a8a9992e705",
    /* 351 */ "c343bf7be2cff181d0787a43004047ae82f2a6a2",
    /* 352 */ "ee90636e243350ad8c2168d1ad52e56352f2b0ca",
    /* 353 */ "992272a772ab773933bfd758c149f487eacf2bf1",
    /* 354 */ "3c3809f16f62f422ecc750391006676f38aeae57",
    /* 355 */ "d1439985a432976c5fb77d57742f0db1ce869afc",
};

// Hashes the step text as UTF-8 with SHA-1 and returns the lowercase hex digest. That 40-character
// form is the one AmprentePasi keeps, so a QByteArray compare is enough. A single changed space,
// case or line ending in a step gives another digest and fails shippedStepsUnchanged.
QByteArray Amprenta(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

} // namespace

// Each test builds its own Firebird database file in dir_, takes it to a chosen schema version,
// then runs the upgrade as start-up does. Each test checks the outcome through fresh connections,
// so it sees only what was committed.
class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these private slots in declaration order. Each slot with a _data partner runs
    // once per row that partner adds, and reads that row's columns with QFETCH under the same
    // names.
    void initTestCase();
    void stepList();
    void shippedStepsUnchanged_data();
    void shippedStepsUnchanged();
    void functionStepsAreTheSchemaScripts_data();
    void functionStepsAreTheSchemaScripts();
    void message();
    void nothingRunsOutsideTheSteps_data();
    void nothingRunsOutsideTheSteps();
    void upgradeFrom336();
    void failingStepStopsAndKeepsItsNumber();
    void oneStepBehind_data();
    void oneStepBehind();
    void stepAlreadyApplied_data();
    void stepAlreadyApplied();
    void forestColumnsOnATableWithRows();
    void foldedMemberName_data();
    void foldedMemberName();
    void headOfHousehold();
    void highestDocumentNumbers();
    void documentValuesAndNumbersGiven();
    void sexWithoutValidCnp();
    void readOnlyBehind();
    void tableKeyNameHeldByAnotherTable();

private:
    // Makes a register file named name in dir_ at schema version versiune. For versions up to
    // PasNumereDate it first undoes the work of the later steps, so the tables match what a
    // register at that version would hold.
    QString newDatabase(const QString &name, int versiune);
    // Reads CONFIG_DB.VERSIUNE through a connection of its own. This shows what the upgrade
    // committed, not what a transaction still open in the test can see.
    int versiune(const QString &path);
    // Makes a Database for path and opens it. Tests that need a connection gone before the next
    // step put the returned pointer in an inner block.
    std::unique_ptr<Database> open(const QString &path);
    // The upgrade with a transaction and query of the connection, as at start-up.
    RezultatActualizare upgrade(Database &db);
    // Runs one statement straight on the connection. The tests rely on its change being seen by a
    // later connection, as versiune reading back the stamp written by newDatabase shows.
    void exec(Database &db, const QString &sql) { db.ExecuteImmediate(sql); }
    // Upgrades db to the current version; false (a failed check) otherwise.
    void upgradeToCurrent(Database &db, const QString &path)
    {
        // A QVERIFY2 or QCOMPARE that fails here returns only from this helper. The calling test
        // then goes on with a register that is not current, so its later checks fail on their own.
        const RezultatActualizare r = upgrade(db);
        QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
        QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    }
    // The first column of every row of sql, as texts.
    QStringList coloana(Database &db, const QString &sql)
    {
        // Each call opens and guards its own transaction, so the rows read are those committed
        // before it. A query with no rows gives an empty list, which
        // tableKeyNameHeldByAnotherTable uses to prove a table is absent.
        Transaction tr(db);
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(sql);
        QStringList randuri;
        for (q.Open(); !q.Eof(); q.Next())
            randuri << q.Fields(0).AsString();
        return randuri;
    }
    // The work of the steps after the schema script undone down to step pas.
    void inaintePasilorDupaScript(Database &db, int pas)
    {
        // Undoes the later steps newest first and stops at the first threshold pas passes. For pas
        // = PasNumereDocumente (347), it drops DOCUMENTE_NUMERE_DATE, then restores VALOARE since
        // 347 ≤ 349, then drops DOCUMENTE_NUMERE since 347 ≤ 347. It returns there because 347 >
        // 344.
        exec(db, QStringLiteral("drop table DOCUMENTE_NUMERE_DATE"));
        if (pas > PasValoriIntregi)
            return;
        // Dropping VALOARE and adding it back as varchar(1024) brings back the older column type.
        // The fresh register has no detail rows, so no stored value is lost.
        exec(db, QStringLiteral("alter table DOCUMENTE_EMISE_DETALII drop VALOARE"));
        exec(db, QStringLiteral("alter table DOCUMENTE_EMISE_DETALII add VALOARE varchar(1024)"));
        if (pas > PasNumereDocumente)
            return;
        exec(db, QStringLiteral("drop table DOCUMENTE_NUMERE"));
        if (pas > PasCapGospodarie)
            return;
        // The trigger is dropped before its table CAP_GOSPODARIE, which it depends on.
        exec(db, QStringLiteral("drop trigger COMPONENTA_CAP_GOSPODARIE"));
        exec(db, QStringLiteral("drop table CAP_GOSPODARIE"));
        if (pas > PrimulPasDupaScript)
            return;
        // The trigger that writes NUME_CAUTARE goes before the column itself, since the column
        // cannot be dropped while the trigger still uses it.
        exec(db, QStringLiteral("drop trigger COMPONENTA_NUME_CAUTARE"));
        exec(db, QStringLiteral("alter table COMPONENTA drop NUME_CAUTARE"));
    }

    // Every database file of the run is made here under a unique temporary path. Names within it
    // are still chosen per test or per data row so that two tests never share a register.
    QTemporaryDir dir_;
    // Only upgrade() sets this flag. Tests that call RunUpgradeStep directly check
    // tr.InTransaction() themselves instead.
    bool transactionLeftOpen_ = false; // after the last upgrade()
};

void TestUpgrade::initTestCase()
{
    // Stops the whole run if the temporary directory could not be made, since every test writes
    // its databases there.
    QVERIFY(dir_.isValid());
}

QString TestUpgrade::newDatabase(const QString &name, int versiune)
{
    // Inside this method the int parameter versiune hides the member function of the same name. To
    // read a version back here, the call would have to be written this->versiune.
    const QString path = dir_.filePath(name);
    // CreateRegisterDatabase makes the register in its current shape.
    CreateRegisterDatabase(path);
    auto db = open(path);
    // Before the steps that follow the schema script their work is not there yet.
    if (versiune > 0 && versiune <= PasNumereDate)
        inaintePasilorDupaScript(*db, versiune);
    // The version is stamped last, after any undoing. A version of 0, or one above PasNumereDate,
    // leaves the current shape and only changes the number. nothingRunsOutsideTheSteps and
    // sexWithoutValidCnp rely on this.
    db->ExecuteImmediate(QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(versiune));
    return path;
}

std::unique_ptr<Database> TestUpgrade::open(const QString &path)
{
    auto db = std::make_unique<Database>();
    db->SetDatabaseName(path);
    db->Open();
    return db;
}

RezultatActualizare TestUpgrade::upgrade(Database &db)
{
    // The same Transaction and Query objects go to UpgradeSchema as at start-up. There is no guard
    // here, so a transaction the runner left open stays open and shows up in transactionLeftOpen_
    // instead of being hidden.
    Transaction tr(db);
    Query q1(tr);
    const RezultatActualizare r = UpgradeSchema(tr, q1);
    // Read right after the runner returns, whatever the outcome. Most tests then assert that it is
    // false.
    transactionLeftOpen_ = tr.InTransaction();
    return r;
}

int TestUpgrade::versiune(const QString &path)
{
    // Reads only the first row. newDatabase's unfiltered update leaves the same value on every row
    // of CONFIG_DB anyway.
    auto db = open(path);
    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
    q.Open();
    return q.Fields(0).AsInteger();
}

void TestUpgrade::stepList()
{
    // PasActualizare gives an empty text outside 1..NumarPasiActualizare. Zero, a negative number
    // and the current version are all outside.
    QVERIFY(PasActualizare(0).isEmpty());
    QVERIFY(PasActualizare(-1).isEmpty());
    QVERIFY(PasActualizare(VersiuneSchemaCurenta).isEmpty());
    // Step pas takes the register from version pas to pas + 1, as stepAlreadyApplied shows going
    // from 7 to 8. So N steps lead to version N + 1. With the 355 digests below and
    // shippedStepsUnchanged passing, that is 355 steps and version 356.
    QCOMPARE(NumarPasiActualizare + 1, VersiuneSchemaCurenta);
    for (int pas = 1; pas <= NumarPasiActualizare; ++pas) {
        const QString s = PasActualizare(pas);
        QVERIFY2(!s.isEmpty(), qPrintable(QString::number(pas)));
        // One statement each, sent without terminator.
        QVERIFY2(!s.trimmed().endsWith(u';'), qPrintable(QString::number(pas)));
    }
    // These two steps are pinned to their exact text, on top of their digests. upgradeFrom336
    // relies on step 336 deleting the rows with COD_RAND_INT above 5.
    QCOMPARE(PasActualizare(336),
             QStringLiteral("delete from CFG_PLANTATII_TEREN_AGR where COD_RAND_INT > 5"));
    QCOMPARE(PasActualizare(128), QStringLiteral("set generator G_ID_CAT_TEREN TO 13"));
    // The server functions are the schema's own.
    QVERIFY(PasActualizare(85).startsWith(QStringLiteral("create function UDF_SUBSTRING ")));
    QVERIFY(PasActualizare(110).startsWith(QStringLiteral("create function UDF_TRIM ")));
    QVERIFY(PasActualizare(293).startsWith(QStringLiteral("create function UDF_ADRESA_POSTA ")));
}

void TestUpgrade::shippedStepsUnchanged_data()
{
    // Adds one row per step number up to whichever is larger, the digest count or the step count.
    // With 356 steps and 355 digests, row 356 carries an empty digest and fails on the first
    // check. With fewer steps than digests, the extra rows fail on the second check.
    QTest::addColumn<int>("pas");
    QTest::addColumn<QByteArray>("amprenta");
    const int amprente = int(std::size(AmprentePasi));
    for (int pas = 1; pas <= std::max(amprente, NumarPasiActualizare); ++pas)
        QTest::addRow("step %d", pas)
            << pas << (pas <= amprente ? QByteArray(AmprentePasi[pas - 1]) : QByteArray());
}

void TestUpgrade::shippedStepsUnchanged()
{
    QFETCH(int, pas);
    QFETCH(QByteArray, amprenta);
    // An empty expected digest can only come from a step beyond the end of AmprentePasi.
    QVERIFY2(!amprenta.isEmpty(), "a new step adds its digest to the table");
    QVERIFY2(pas <= NumarPasiActualizare, "a shipped step is never taken away");
    // Hashing the current text and comparing it with the pinned digest catches any edit to a step
    // already shipped.
    QCOMPARE(Amprenta(PasActualizare(pas)), amprenta);
}

// A new database gets the server functions from the schema script, an older
// one from these steps: the same text either way.
void TestUpgrade::functionStepsAreTheSchemaScripts_data()
{
    // Each row pairs a step number with the function that step creates. Step numbers and function
    // names match the prefixes checked in stepList.
    QTest::addColumn<int>("pas");
    QTest::addColumn<QString>("functie");
    QTest::newRow("UDF_SUBSTRING") << 85 << QStringLiteral("UDF_SUBSTRING");
    QTest::newRow("UDF_TRIM") << 110 << QStringLiteral("UDF_TRIM");
    QTest::newRow("UDF_ADRESA_POSTA") << 293 << QStringLiteral("UDF_ADRESA_POSTA");
}

void TestUpgrade::functionStepsAreTheSchemaScripts()
{
    QFETCH(int, pas);
    QFETCH(QString, functie);
    // The trailing space in the prefix keeps a longer function name that starts the same way from
    // matching.
    const QString inceput = QStringLiteral("create function %1 ").arg(functie);
    QStringList dinScript;
    // Collects every statement of the schema script that starts with the prefix, in any letter
    // case. Comparing with a one-item list therefore fails if the script creates the function
    // twice, never, or with any other text.
    for (const QString &statement : SplitSqlScript(RegisterSchemaScript()))
        if (statement.startsWith(inceput, Qt::CaseInsensitive))
            dinScript << statement;
    QCOMPARE(dinScript, QStringList{PasActualizare(pas)});
}

void TestUpgrade::message()
{
    // The message names the failed step twice and puts the server's error text between CRLF pairs.
    // It also tells the administrator to back up with gbak -b and restore with gbak -rep before
    // starting again. With step 250 and "Table unknown", both step numbers read 250.
    QCOMPARE(MesajEroareActualizare(250, QStringLiteral("Table unknown")),
             QStringLiteral(
                 "A survenit o eroare in timp ce incercam sa efectuez operatiunea de actualizare a "
                 "structurii bazei de date cod 250:\r\n\r\nTable unknown\r\n\r\nRegistrul a ramas la "
                 "pasul 250 al actualizarii. Chemati administratorul: el face o copie de siguranta a "
                 "registrului cu gbak (gbak -b) si il reface din ea cu gbak (gbak -rep), apoi porniti din "
                 "nou programul, care termina actualizarea."));
    // a failed upgrade must not end the run as a success
    QVERIFY(CodIesireActualizareEsuata != 0);
}

// Outside the steps nothing runs; a register above them (a newer program
// upgraded it) is refused, both versions named, and left as it is.
void TestUpgrade::nothingRunsOutsideTheSteps_data()
{
    // An empty refuz means the upgrade must succeed without doing anything. Otherwise it must fail
    // with exactly this text.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("refuz");
    // A register already at the current version succeeds without running a step.
    QTest::newRow("up to date") << VersiuneSchemaCurenta << QString();
    // newDatabase skips its undo for 0, so this register has the current shape with version 0. The
    // runner still treats 0 as outside the steps and runs nothing.
    QTest::newRow("zero") << 0 << QString();
    // the versions as this program names them: the register's, then its own
    const QString refuz = QStringLiteral(
        "Structura registrului este la versiunea %1, iar acest program o cunoaste numai pana la "
        "versiunea %2: registrul a fost actualizat de o versiune mai noua a programului. "
        "Actualizati programul pe acest calculator (aceeasi versiune ca pe celelalte), apoi "
        "porniti-l din nou. Nu s-a scris nimic in registru.");
    // The register's version fills %1 and the program's fills %2. With current version 356 this
    // row expects "la versiunea 357" and "pana la versiunea 356".
    QTest::newRow("one above the steps")
        << VersiuneSchemaCurenta + 1 << refuz.arg(VersiuneSchemaCurenta + 1).arg(VersiuneSchemaCurenta);
    // Any version above the steps is refused the same way, with both numbers named.
    QTest::newRow("far above the steps") << 500 << refuz.arg(500).arg(VersiuneSchemaCurenta);
}

void TestUpgrade::nothingRunsOutsideTheSteps()
{
    QFETCH(int, start);
    QFETCH(QString, refuz);
    // The start version goes into the file name, so each row gets its own register.
    const QString path = newDatabase(QStringLiteral("outside-%1.fdb").arg(start), start);
    auto db = open(path);
    const RezultatActualizare r = upgrade(*db);
    // Success exactly when no refusal text is expected. The message must match in full, including
    // empty.
    QCOMPARE(r.Reusit, refuz.isEmpty());
    QCOMPARE(r.Mesaj, refuz);
    // Nothing ran, so no step is reported as failed, even for a refusal.
    QCOMPARE(r.PasEsuat, 0);
    QVERIFY(!transactionLeftOpen_);
    // A refusal or a no-op keeps the connection, unlike a failed step, which detaches it (see
    // failingStepStopsAndKeepsItsNumber).
    QVERIFY(db->Connected());
    // The version is unchanged in every row: nothing is written for an up-to-date register, a zero
    // one, or a register above the steps.
    QCOMPARE(versiune(path), start);
}

void TestUpgrade::upgradeFrom336()
{
    // The register starts at the current shape stamped 336, so steps 336 onward run over data laid
    // out the way those steps expect.
    const QString path = newDatabase(QStringLiteral("v336.fdb"), 336);
    auto db = open(path);
    // The shape before step 337: signatures by function name and year.
    exec(*db, QStringLiteral("drop table SEMNATURI"));
    exec(*db, PasActualizare(73));
    exec(*db, PasActualizare(80));
    exec(*db,
         QStringLiteral("insert into SEMNATURI (NUME_FCTIE, SEMN_FCTIE, AN) values ('PRIMAR', 'Ion', 2010)"));
    // Seven plant rows with COD_RAND '01' to '07'; .arg(cod, 2, 10, '0') pads 7 to "07". After the
    // upgrade only '01' to '05' may remain, which step 336's delete of COD_RAND_INT above 5
    // accounts for.
    for (int cod = 1; cod <= 7; ++cod)
        exec(*db, QStringLiteral(
                      "insert into CFG_PLANTATII_TEREN_AGR (AN, ID_PLANTATII_TEREN_AGR, COD_RAND, DENUMIRE, "
                      "FORMULA, STANDARD, VIZIBIL) values (2010, %1, '%2', 'specia', '', 'D', 'D')")
                      .arg(cod)
                      .arg(cod, 2, 10, QLatin1Char('0')));

    // Runs every step from 336 to the end in one call, checking success, a closed transaction and
    // the final version.
    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QVERIFY(!transactionLeftOpen_);
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);

    // This transaction is separate from the one upgrade() used. The guard covers all three reads
    // below, and q1 is closed between them so it can be given new SQL.
    Transaction tr(*db);
    Query q1(tr);

    TransactionGuard guard(tr);
    q1.SetSQL(QStringLiteral("select COD_RAND from CFG_PLANTATII_TEREN_AGR order by COD_RAND_INT"));
    q1.Open();
    QStringList codes;
    for (; !q1.Eof(); q1.Next())
        codes.append(q1.Fields(0).AsString());
    q1.Close();
    QCOMPARE(codes, (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                 QStringLiteral("04"), QStringLiteral("05")}));

    // The signatures now have the layout by document, keyed by ID_DOCUMENT.
    q1.SetSQL(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                             "'SEMNATURI' order by RDB$FIELD_POSITION"));
    q1.Open();
    QStringList columns;
    for (; !q1.Eof(); q1.Next())
        columns.append(q1.Fields(0).AsString());
    q1.Close();
    QCOMPARE(columns.first(), QStringLiteral("DOCUMENT"));
    QCOMPARE(columns.last(), QStringLiteral("ID_DOCUMENT"));
    QCOMPARE(columns.size(), 13);
    // Joins the primary-key constraint to its index segments. Exactly one row, ID_DOCUMENT, proves
    // the key is on that column alone.
    q1.SetSQL(
        QStringLiteral("select trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C join "
                       "RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME where "
                       "C.RDB$CONSTRAINT_NAME = 'PK_SEMNATURI' and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"));
    q1.Open();
    QVERIFY(!q1.Eof());
    QCOMPARE(q1.Fields(0).AsString(), QStringLiteral("ID_DOCUMENT"));
    q1.Next();
    QVERIFY(q1.Eof());
    q1.Close();
}

void TestUpgrade::failingStepStopsAndKeepsItsNumber()
{
    // A signature stored before its id column comes: step 339 cannot add the
    // NOT NULL column over it.
    const QString path = newDatabase(QStringLiteral("fails.fdb"), 339);
    {
        auto db = open(path);
        exec(*db, QStringLiteral("alter table SEMNATURI drop constraint PK_SEMNATURI"));
        exec(*db, QStringLiteral("alter table SEMNATURI drop ID_DOCUMENT"));
        // Twelve values, one per column left once ID_DOCUMENT is gone. This stored row is what
        // makes step 339's NOT NULL column fail.
        exec(*db,
             QStringLiteral("insert into SEMNATURI values ('Adeverinta', 1, '', '', '', '', '', '', '', '', "
                            "'', '')"));
    }
    {
        auto db = open(path);
        // The inner block ends the connection used for setup, so the runner works on a connection
        // of its own, as at start-up.
        const RezultatActualizare r = upgrade(*db);
        QVERIFY(!r.Reusit);
        QCOMPARE(r.PasEsuat, 339);
        // The failed step's exit code is CodIesirePornireEsuata, which the caller uses to end the
        // process.
        QCOMPARE(r.CodIesire, CodIesirePornireEsuata);
        QVERIFY2(r.Mesaj.startsWith(
                     QStringLiteral("A survenit o eroare in timp ce incercam sa efectuez operatiunea "
                                    "de actualizare a structurii bazei de date cod 339:\r\n\r\n")),
                 qPrintable(r.Mesaj));
        // The server's error text, which names the column, is carried inside the message.
        QVERIFY2(r.Mesaj.contains(QStringLiteral("ID_DOCUMENT")), qPrintable(r.Mesaj));
        // Rolled back and detached before the caller ends the process.
        QVERIFY(!transactionLeftOpen_);
        // After a failed step the runner leaves neither transaction nor attachment. Both are
        // checked before the process would end.
        QVERIFY(!db->Connected());
    }
    // The next start tries the same step first.
    QCOMPARE(versiune(path), 339);

    // Once the cause is gone the upgrade resumes at that step and finishes.
    {
        auto db = open(path);
        // With the blocking row gone, the same step 339 is the first to run and the rest follow to
        // the current version.
        exec(*db, QStringLiteral("delete from SEMNATURI"));
        const RezultatActualizare r = upgrade(*db);
        QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    }
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
}

// A register whose last step committed and whose version did not (a start
// cut off between the two by an earlier program) opens: the step is not run
// twice, the version catches up and the steps after it run.
void TestUpgrade::oneStepBehind_data()
{
    // versiune is the register's stamped version. structuraCurenta picks whether the register is
    // built at the current shape, or at the shape of versiune with only that step applied by hand.
    QTest::addColumn<int>("versiune");
    QTest::addColumn<bool>("structuraCurenta"); // else the step is applied to the schema before it
    // The whole current shape stamped at the last step: that step's work is all there, with the
    // version one behind.
    QTest::newRow("the last step") << NumarPasiActualizare << true;
    // The register at 347's shape with step 347 run by hand, so DOCUMENTE_NUMERE exists but is
    // still empty when the runner starts at 347.
    QTest::newRow("a table made, its rows not yet") << PasNumereDocumente << false;
}

void TestUpgrade::oneStepBehind()
{
    QFETCH(int, versiune);
    QFETCH(bool, structuraCurenta);
    // For the first row the register is made at the current version and lowered below, so no undo
    // runs. For the second row, newDatabase undoes down to 347.
    const QString path = newDatabase(QStringLiteral("behind-%1.fdb").arg(versiune),
                                     structuraCurenta ? VersiuneSchemaCurenta : versiune);
    {
        auto db = open(path);
        if (structuraCurenta)
            exec(*db, QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(versiune));
        else
            exec(*db, PasActualizare(versiune));
        // One household and one stored document, 2012 'Componenta' number 1, which the numbers
        // table must end up holding exactly once.
        exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
        exec(*db, QStringLiteral(
                      "insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, 1, 1)"));
        exec(*db, QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                                 "FISIER_RAPORT, NR, DATA) values (2012, 1, 1, 'Componenta', 'T.fr3', 1, "
                                 "'2012-05-01')"));
        // a register past the step of the numbers gave its number there too
        if (versiune > PasNumereDocumente)
            exec(*db, QStringLiteral("insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values "
                                     "(2012, 'Componenta', 1)"));
    }
    auto db = open(path);
    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QVERIFY(!transactionLeftOpen_);
    // this-> is needed because the versiune data column hides the member function in this method.
    QCOMPARE(this->versiune(path), VersiuneSchemaCurenta);
    // Exactly one row in both cases. When the version catches up, the step is not run again, and
    // the later steps still fill the table when it is empty.
    QCOMPARE(
        test::RanduriSelect(
            *db, QStringLiteral("select AN || ' ' || TIP_DOCUMENT || ' ' || NR_MAXIM from DOCUMENTE_NUMERE")),
        QStringList{QStringLiteral("2012 Componenta 1")});
}

// The first step of a start refused by the server: its work found there
// already as the step does it (what it makes exists, on its own table over
// its own columns, what it drops or renames is gone, the rows it inserts are
// stored) advances the version alone; any other refusal stops the upgrade at
// that step, even one of the same words, and so does a name the step gives
// that something else holds.
void TestUpgrade::stepAlreadyApplied_data()
{
    // inainte is run first to set up what the server holds. pas is the step text. aplicat says
    // whether the refused step must count as already done, which advances the version, or must
    // stop there.
    QTest::addColumn<QStringList>("inainte");
    QTest::addColumn<QString>("pas");
    QTest::addColumn<bool>("aplicat");
    const QString t = QStringLiteral("create table T (A integer not null, B integer)");
    // Creating T again is refused; T exists with both columns of the step, so the step counts as
    // done.
    QTest::newRow("table made") << QStringList{t} << t << true;
    QTest::newRow("column added") << QStringList{t} << QStringLiteral("alter table T add B integer") << true;
    QTest::newRow("key added") << QStringList{t, QStringLiteral(
                                                     "alter table T add constraint PK_T primary key (A)")}
                               << QStringLiteral("alter table T add constraint PK_T primary key (A)") << true;
    QTest::newRow("generator made") << QStringList{QStringLiteral("create generator G")}
                                    << QStringLiteral("create generator G") << true;
    QTest::newRow("domain made") << QStringList{QStringLiteral("create domain D as integer")}
                                 << QStringLiteral("create domain D as integer") << true;
    // Dropping a column T does not have, or a constraint it does not have, counts as done.
    QTest::newRow("column dropped") << QStringList{t} << QStringLiteral("alter table T drop C") << true;
    // C to B counts as done when B exists and C does not.
    QTest::newRow("column renamed") << QStringList{t} << QStringLiteral("alter table T alter C to B") << true;
    QTest::newRow("constraint dropped")
        << QStringList{t} << QStringLiteral("alter table T drop constraint UNQ_T") << true;
    // With nothing set up, dropping the missing table T counts as done.
    QTest::newRow("table dropped") << QStringList{} << QStringLiteral("drop table T") << true;
    // The key on A refuses a second row with A = 1; since that row is already stored, the insert
    // counts as done.
    QTest::newRow("rows inserted") << QStringList{t,
                                                  QStringLiteral(
                                                      "alter table T add constraint PK_T primary key (A)"),
                                                  QStringLiteral("insert into T (A) values (1)")}
                                   << QStringLiteral("insert into T (A) select 1 from RDB$DATABASE") << true;

    QTest::newRow("table made with its key")
        << QStringList{QStringLiteral(
               "create table T (A integer not null, B integer, constraint PK_T primary "
               "key (A))")}
        << QStringLiteral("create table T (A integer not null, B integer, constraint PK_T primary key (A))")
        << true;
    // The stored trigger was created with a shorter statement than the step's, which adds active
    // and position 0. It is still the same trigger, on the same table, so it counts as done.
    QTest::newRow("trigger made")
        << QStringList{t, QStringLiteral("create trigger TR for T before insert as begin end")}
        << QStringLiteral("create trigger TR for T active before insert position 0 as begin end") << true;

    // a name the step gives held by something else: the step's work is not there
    QTest::newRow("table's key name held by another table's index")
        << QStringList{QStringLiteral("create table U (A integer not null)"),
                       QStringLiteral("create index PK_T on U (A)")}
        << QStringLiteral("create table T (A integer not null, constraint PK_T primary key (A))") << false;
    QTest::newRow("key name held by another table's key")
        << QStringList{t,
                       QStringLiteral("create table U (A integer not null, constraint PK_U primary key (A))")}
        << QStringLiteral("alter table T add constraint PK_U primary key (A)") << false;
    // UNQ_T exists but over column B, while the step puts it over A, so the step is not counted as
    // done.
    QTest::newRow("key of the name over other columns")
        << QStringList{t, QStringLiteral("alter table T add constraint UNQ_T unique (B)")}
        << QStringLiteral("alter table T add constraint UNQ_T unique (A)") << false;
    // T exists but lacks B, which the step's T has, so the refusal stops the upgrade.
    QTest::newRow("table of the name without a column of the step")
        << QStringList{QStringLiteral("create table T (A integer not null)")} << t << false;
    QTest::newRow("index of the name on another table")
        << QStringList{t, QStringLiteral("create table U (A integer)"),
                       QStringLiteral("create index IX on U (A)")}
        << QStringLiteral("create index IX on T (A)") << false;
    QTest::newRow("trigger of the name on another table")
        << QStringList{t, QStringLiteral("create table U (A integer)"),
                       QStringLiteral("create trigger TR for U before insert as begin end")}
        << QStringLiteral("create trigger TR for T active before insert position 0 as begin end") << false;
    // Neither C nor B exists, so the rename cannot have happened.
    QTest::newRow("column renamed, its new name missing")
        << QStringList{QStringLiteral("create table T (A integer)")}
        << QStringLiteral("alter table T alter C to B") << false;
    QTest::newRow("column dropped from a missing table")
        << QStringList{} << QStringLiteral("alter table T drop C") << false;

    QTest::newRow("column added to a missing table")
        << QStringList{} << QStringLiteral("alter table T add B integer") << false;
    // These refusals come from data, not from existing names, so each one stops at the step.
    QTest::newRow("NOT NULL column over rows")
        << QStringList{t, QStringLiteral("insert into T (A) values (1)")}
        << QStringLiteral("alter table T add C integer not null") << false;
    QTest::newRow("unique key over equal rows")
        << QStringList{t, QStringLiteral("insert into T (A) values (1)"),
                       QStringLiteral("insert into T (A) values (1)")}
        << QStringLiteral("alter table T add constraint UNQ_T unique (A)") << false;
    QTest::newRow("update refused") << QStringList{t, QStringLiteral("insert into T (A) values (1)")}
                                    << QStringLiteral("update T set A = null") << false;
}

void TestUpgrade::stepAlreadyApplied()
{
    QFETCH(QStringList, inainte);
    QFETCH(QString, pas);
    QFETCH(bool, aplicat);
    // The data tag names the file, giving each row a register of its own.
    const QString path = dir_.filePath(QStringLiteral("applied-%1.fdb").arg(QTest::currentDataTag()));
    // A bare database with only a CONFIG_DB at version 7, so nothing but the setup statements can
    // explain a refusal.
    Database::CreateDatabase(path);
    {
        auto db = open(path);
        exec(*db, QStringLiteral("create table CONFIG_DB (VERSIUNE integer)"));
        exec(*db, QStringLiteral("insert into CONFIG_DB values (7)"));
        for (const QString &sql : inainte)
            exec(*db, sql);
    }
    auto db = open(path);
    Transaction tr(*db);
    Query q1(tr);
    // Runs a single step numbered 7 with the step text from the row. An empty Mesaj means the step
    // succeeded or counted as done.
    const QString mesaj = RunUpgradeStep(tr, q1, 7, pas, true).Mesaj;
    QCOMPARE(mesaj.isEmpty(), aplicat);
    // The step's transaction is ended whatever the outcome.
    QVERIFY(!tr.InTransaction());
    if (!aplicat)
        QVERIFY2(mesaj.contains(QStringLiteral("cod 7:")), qPrintable(mesaj));
    // A step counted as done moves the version from 7 to 8. A stopped step leaves it at 7.
    QCOMPARE(versiune(path), aplicat ? 8 : 7);
}

// The NOT NULL columns that the forest steps add find forests already entered:
// each row gets the column's fill value and the steps succeed.
void TestUpgrade::forestColumnsOnATableWithRows()
{
    // A bare register at version 326 holding only PADURI and what it needs. No other step's data
    // can take part in this test.
    const QString path = dir_.filePath(QStringLiteral("forests.fdb"));
    Database::CreateDatabase(path);
    auto db = open(path);
    exec(*db, QStringLiteral("create table CONFIG_DB (VERSIUNE integer)"));
    exec(*db, QStringLiteral("insert into CONFIG_DB values (326)"));
    // The table as step 320 made it, on the surface domain of step 61.
    for (const int pas : {61, 320, 321})
        exec(*db, PasActualizare(pas));
    // Two forests already entered, each with MENTIUNI set to 7, before the NOT NULL columns
    // arrive.
    for (int id = 1; id <= 2; ++id)
        exec(*db, QStringLiteral("insert into PADURI (AN, ID_PADURE, UNIT_PRODUCTIE, UNIT_AMENAJISTICA, "
                                 "SUPR_TOTAL, SUPR_GR02FUNCT_V20ANI, MENTIUNI) values (2010, %1, 'UP', 'UA', "
                                 "1.5, 0, 7)")
                      .arg(id));

    Transaction tr(*db);
    Query q1(tr);
    // Steps 326 to 329 run one at a time through the four-argument RunUpgradeStep. Each one must
    // return an empty message.
    for (int pas = 326; pas <= 329; ++pas)
        QCOMPARE(RunUpgradeStep(tr, q1, pas, PasActualizare(pas)).Mesaj, QString());

    // RunUpgradeStep leaves tr ended, so the same tr and q1 can be guarded again for the read.
    TransactionGuard guard(tr);
    q1.SetSQL(QStringLiteral("select ID_PADURE, ID_LOCALITATE, MENTIUNI from PADURI order by ID_PADURE"));
    q1.Open();
    QStringList rows;
    for (; !q1.Eof(); q1.Next())
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(q1.Fields(0).AsInteger())
                        .arg(q1.Fields(1).AsInteger())
                        .arg(q1.Fields(2).AsString()));
    // Both rows survive. ID_LOCALITATE reads back 0 and MENTIUNI comes back empty after the steps.
    QCOMPARE(rows, (QStringList{QStringLiteral("1|0|"), QStringLiteral("2|0|")}));
}

// A register one step behind that its administrator set read-only: the
// step is not tried (it would fail as a step to be mended by a restore); the
// refusal says what to do, and the register stays as it was.
void TestUpgrade::readOnlyBehind()
{
    // Built at the current shape and then stamped one version lower, so the only step left has its
    // work already present.
    const QString path = newDatabase(QStringLiteral("read-only-behind.fdb"), VersiuneSchemaCurenta);
    {
        auto db = open(path);
        exec(*db, QStringLiteral("update CONFIG_DB set VERSIUNE = %1").arg(VersiuneSchemaCurenta - 1));
    }
    // gfix has to be on PATH. The setup connection is closed by its block before the mode changes.
    // A nonzero exit stops the test with gfix's own error text.
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), path});
    QVERIFY(gfix.waitForFinished(30000));
    QVERIFY2(gfix.exitCode() == 0, gfix.readAllStandardError().constData());
    auto db = open(path);
    const RezultatActualizare r = upgrade(*db);
    QVERIFY(!r.Reusit);
    // The refusal names the register's version and the needed one, and tells the administrator to
    // use gfix -mode read_write. No step was tried, so PasEsuat is 0.
    QCOMPARE(r.Mesaj,
             QStringLiteral(
                 "Structura registrului este la versiunea %1, iar acest program are nevoie de versiunea "
                 "%2, dar registrul este numai pentru citire, asa ca nu poate fi actualizat. Chemati "
                 "administratorul: el face registrul din nou scriibil (gfix -mode read_write), apoi "
                 "porniti din nou programul, care face actualizarea. Nu s-a scris nimic in registru.")
                 .arg(VersiuneSchemaCurenta - 1)
                 .arg(VersiuneSchemaCurenta));
    QCOMPARE(r.PasEsuat, 0);
    QVERIFY(!transactionLeftOpen_);
    QCOMPARE(versiune(path), VersiuneSchemaCurenta - 1);
}

// Builds main with a QCoreApplication and runs the slots of TestUpgrade. The moc include supplies
// the meta-object code that the slot list above needs.
QTEST_GUILESS_MAIN(TestUpgrade)
#include "tst_upgrade.moc"

void TestUpgrade::foldedMemberName_data()
{
    // nume is the stored member name and pliat the expected value of NUME_CAUTARE after folding.
    QTest::addColumn<QString>("nume");
    QTest::addColumn<QString>("pliat");
    QTest::newRow("plain") << QStringLiteral("Popescu Ion") << QStringLiteral("POPESCU ION");
    // Both cases of each diacritic fold to the plain capital. "ţâşîă" becomes "TASIA" and the lone
    // Î, Â and Ţ become I, A and T.
    QTest::newRow("diacritics, both cases")
        << QStringLiteral("ŞTEFĂNESCU ţâşîă Î Â Ţ") << QStringLiteral("STEFANESCU TASIA I A T");
    // A '?' folds to T, so "PE?U" is looked up as "PETU".
    QTest::newRow("a letter lost to the code page") << QStringLiteral("PE?U") << QStringLiteral("PETU");
    // Letters other than the Romanian diacritics are only uppercased, keeping their accents.
    QTest::newRow("other letters stay") << QStringLiteral("Éva Müller") << QStringLiteral("ÉVA MÜLLER");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
}

// Members entered before the step get the folded name from it; members added
// or renamed afterwards get it from the trigger, whoever writes them.
void TestUpgrade::foldedMemberName()
{
    QFETCH(QString, nume);
    QFETCH(QString, pliat);
    // The counter gives each data row its own file, since the data tags hold spaces and
    // diacritics.
    static int numar = 0;
    // Undone down to PrimulPasDupaScript, so COMPONENTA starts with no NUME_CAUTARE column and no
    // trigger.
    const QString path = newDatabase(QStringLiteral("pliat-%1.fdb").arg(++numar), PrimulPasDupaScript);
    auto db = open(path);
    Transaction tr(*db);
    // Passes the name as a bound parameter, so diacritics and '?' reach the server unchanged. Each
    // call commits through its guard, so every write is settled before the next read.
    const auto scrie = [&](const QString &sql, const QVariant &valoare) {
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(sql);
        q.ParamByName("V").SetAsString(valoare.toString());
        q.ExecQuery();
        guard.Commit();
    };
    const auto pliate = [&] {
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(QStringLiteral("select NUME_CAUTARE from COMPONENTA order by ID_R"));
        QStringList valori;
        for (q.Open(); !q.Eof(); q.Next())
            valori << q.Fields(0).AsString();
        return valori;
    };
    const QString asteptat = pliat;
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    // Two households: the first gets a member before the upgrade, the second only after it.
    for (int idR = 1; idR <= 2; ++idR)
        exec(*db,
             QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, %1, 1)")
                 .arg(idR));
    scrie(QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (2012, 1, '1', :V)"),
          nume);

    // The folded name of the member stored before the upgrade comes from the steps themselves.
    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    QCOMPARE(pliate(), QStringList{asteptat});

    // A member inserted after the upgrade gets its folded name from the trigger.
    scrie(QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME) values (2012, 2, '1', :V)"),
          nume);
    QCOMPARE(pliate(), (QStringList{asteptat, asteptat}));
    // Renaming member 1 to "ăla" refolds only that row, to "ALA", and leaves member 2 unchanged.
    scrie(QStringLiteral("update COMPONENTA set NUME = :V where ID_R = 1"), QStringLiteral("ăla"));
    QCOMPARE(pliate(), (QStringList{QStringLiteral("ALA"), asteptat}));
}

// The head of every household in CAP_GOSPODARIE is the member the list's
// former sub-select picks (no code before any code, ties as the server
// breaks them, no row for a household without members), after the step's
// filling and after every kind of change of the members, whoever writes them.
void TestUpgrade::headOfHousehold()
{
    // Built at the shape before CAP_GOSPODARIE, so the step that makes the table also fills it
    // from members already stored.
    const QString path = newDatabase(QStringLiteral("cap.fdb"), PasCapGospodarie);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    // Sixteen households, 2012 and 2013 for ids 1 to 8. Only 2012 gets members here, so every 2013
    // row expects "-" at first.
    for (int an : {2012, 2013})
        for (int idR = 1; idR <= 8; ++idR)
            exec(*db, QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (%1, "
                                     "%2, 1)")
                          .arg(an)
                          .arg(idR));
    // household: the members' kinship codes in the order they are entered ("-" no code, "~" no name)
    const QList<QStringList> membri = {
        {QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")},
        {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01")},
        {QStringLiteral("02"), QStringLiteral("-"), QStringLiteral("-")},
        {QStringLiteral("10"), QStringLiteral("2")},
        {QStringLiteral("~01"), QStringLiteral("02")},
        {},
        {QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02")},
        {QStringLiteral("01")},
    };
    // Only named members advance numar. In household 5, the unnamed '~01' takes no number and '02'
    // becomes M12.
    int numar = 0;
    for (int i = 0; i < membri.size(); ++i)
        for (QString cod : membri[i]) {
            const bool faraNume = cod.startsWith(u'~');
            cod.remove(u'~');
            // The code is quoted as text, or null for '-'. A name is 'M' plus the running number,
            // or null for '~'.
            exec(*db,
                 QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME, COD_LEG_RUDENIE) values "
                                "(2012, %1, '1', %2, %3)")
                     .arg(i + 1)
                     .arg(faraNume ? QStringLiteral("null") : QStringLiteral("'M%1'").arg(++numar))
                     .arg(cod == QStringLiteral("-") ? QStringLiteral("null")
                                                     : QLatin1Char('\'') + cod + QLatin1Char('\'')));
        }

    // Calls the member function coloana on this test's connection. The lambda of the same name
    // hides it within this method.
    const auto coloana = [&](const QString &sql) { return this->coloana(*db, sql); };
    // every household of both years: its head as kept, and as the sub-select picks it
    const auto pastrati = [&] {
        // Reads each household with the head kept in CAP_GOSPODARIE. A missing row shows '-', and
        // a row whose NUME is null shows '<null>'.
        return coloana(QStringLiteral(
            "select DI.AN || '/' || DI.ID_R || ': ' || coalesce(G.NUME, trim(iif(G.AN is "
            "null, '-', '<null>'))) from DATE_DE_IDENTIFICARE DI left join CAP_GOSPODARIE G on "
            "G.AN = DI.AN and G.ID_R = DI.ID_R order by DI.AN, DI.ID_R"));
    };
    // The same view, worked out from COMPONENTA with SqlCapGospodarie. '<null>' marks a household
    // with members whose chosen head has no name, and '-' one with no members.
    const auto calculati = [&] {
        return coloana(
            QStringLiteral("select DI.AN || '/' || DI.ID_R || ': ' || coalesce((") +
            SqlCapGospodarie(QStringLiteral("DI.AN"), QStringLiteral("DI.ID_R")) +
            QStringLiteral("), trim(iif(exists (select 1 from COMPONENTA X where X.AN = DI.AN and "
                           "X.ID_R = DI.ID_R), '<null>', '-'))) from DATE_DE_IDENTIFICARE DI order by DI.AN, "
                           "DI.ID_R"));
    };

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    QCOMPARE(versiune(path), VersiuneSchemaCurenta);
    const QStringList umplut = pastrati();
    QCOMPARE(umplut, calculati());
    // Household 1 gets M2, since code 01 comes before 02 and 03. Household 3 gets M8, since no
    // code comes first and the tie with M9 goes M8's way. Household 4 gets M10, since the text
    // '10' comes before '2'. Household 6, with no members, gets '-'.
    QCOMPARE(umplut.mid(0, 8), (QStringList{QStringLiteral("2012/1: M2"), QStringLiteral("2012/2: M4"),
                                            QStringLiteral("2012/3: M8"), QStringLiteral("2012/4: M10"),
                                            QStringLiteral("2012/5: <null>"), QStringLiteral("2012/6: -"),
                                            QStringLiteral("2012/7: M14"), QStringLiteral("2012/8: M17")}));

    const QStringList schimbari = {
        // a new head, another code, another name, a change that cannot touch the head
        QStringLiteral(
            "insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) values (2012, 1, 'NOU', '00')"),
        QStringLiteral(
            "update COMPONENTA set COD_LEG_RUDENIE = '09' where AN = 2012 and ID_R = 4 and NUME = 'M11'"),
        QStringLiteral("update COMPONENTA set NUME = 'REDENUMIT' where AN = 2012 and ID_R = 8"),
        QStringLiteral("update COMPONENTA set MENTIUNI = 'x', CNP = '1' where AN = 2012"),
        // several rows of a household in one statement, ties made
        QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = '05' where AN = 2012 and ID_R = 7"),
        QStringLiteral("update COMPONENTA set COD_LEG_RUDENIE = null where AN = 2012 and ID_R = 2"),
        // members moved to another household and to another year
        QStringLiteral(
            "update COMPONENTA set ID_R = 6 where AN = 2012 and ID_R = 3 and COD_LEG_RUDENIE is null"),
        QStringLiteral("update COMPONENTA set AN = 2013 where AN = 2012 and ID_R = 1 and NUME = 'M1'"),
        // a year copied as a whole
        QStringLiteral("insert into COMPONENTA (AN, ID_R, NUME, COD_LEG_RUDENIE) select 2013, ID_R, NUME, "
                       "COD_LEG_RUDENIE from COMPONENTA where AN = 2012 and ID_R > 4"),
        // the head deleted, every member deleted, the household deleted, its id changed
        QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = 5 and NUME is null"),
        QStringLiteral("delete from COMPONENTA where AN = 2012 and ID_R = 7"),
        QStringLiteral("delete from DATE_DE_IDENTIFICARE where AN = 2013 and ID_R = 6"),
        QStringLiteral("update DATE_DE_IDENTIFICARE set ID_R = 18 where AN = 2012 and ID_R = 8"),
        QStringLiteral("delete from COMPONENTA"),
    };
    // After each change the kept head must again equal the one worked out. This checks the trigger
    // statement by statement, not only at the end.
    for (const QString &sql : schimbari) {
        exec(*db, sql);
        QCOMPARE(pastrati(), calculati());
    }
    // Once every member is deleted, no head row may remain for any household.
    QCOMPARE(coloana(QStringLiteral("select count(*) from CAP_GOSPODARIE")),
             QStringList{QStringLiteral("0")});
}

// The highest number given per document type and year is taken over from the
// documents stored before the step: the greatest of each type and year.
void TestUpgrade::highestDocumentNumbers()
{
    // Built at the shape before DOCUMENTE_NUMERE, so the step that makes the table also fills it
    // from the documents below.
    const QString path = newDatabase(QStringLiteral("numere.fdb"), PasNumereDocumente);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    for (int idR = 1; idR <= 2; ++idR)
        exec(*db,
             QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, %1, 1)")
                 .arg(idR));
    exec(*db,
         QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2011, 1, 1)"));
    // (year, household, type, number)
    const QList<std::tuple<int, int, QString, int>> documente = {
        {2012, 1, QStringLiteral("Adeverinte\\Teren"), 3}, {2012, 2, QStringLiteral("Adeverinte\\Teren"), 9},
        {2012, 2, QStringLiteral("Adeverinte\\Teren"), 4}, {2012, 1, QStringLiteral("Componenta"), 1},
        {2011, 1, QStringLiteral("Adeverinte\\Teren"), 7},
    };
    int id = 0;
    // ids 1 to 5 in list order. The C++ "\\" puts a single backslash into the type name.
    for (const auto &[an, idR, tip, nr] : documente)
        exec(*db,
             QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                            "FISIER_RAPORT, NR, DATA) values (%1, %2, %3, '%4', 'T.fr3', %5, '2012-05-01')")
                 .arg(an)
                 .arg(idR)
                 .arg(++id)
                 .arg(tip)
                 .arg(nr));

    upgradeToCurrent(*db, path);
    // Grouped by year and type, not by household. 2012 Teren keeps 9 out of 3, 9 and 4, and 2011
    // Teren keeps its 7 apart from 2012.
    QCOMPARE(coloana(*db, QStringLiteral("select AN || ' ' || TIP_DOCUMENT || ' ' || NR_MAXIM from "
                                         "DOCUMENTE_NUMERE order by AN, TIP_DOCUMENT")),
             (QStringList{QStringLiteral("2011 Adeverinte\\Teren 7"),
                          QStringLiteral("2012 Adeverinte\\Teren 9"), QStringLiteral("2012 Componenta 1")}));
}

// A register of the previous version upgrades in place: the values stored
// keep their text and a value of any length is stored whole afterwards;
// every number given is recorded, those of the stored documents and the
// highest kept for a type whose documents were deleted.
void TestUpgrade::documentValuesAndNumbersGiven()
{
    // The register is undone to before step 349, so VALOARE is back to varchar(1024) and
    // DOCUMENTE_NUMERE_DATE is absent while DOCUMENTE_NUMERE exists.
    const QString path = newDatabase(QStringLiteral("valori.fdb"), PasValoriIntregi);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    exec(*db,
         QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, 1, 1)"));
    // (id, number): number 4 given twice (stored again after a failed print)
    for (const auto &[id, nr] : {std::pair{1, 4}, {2, 4}, {3, 6}})
        exec(*db, QStringLiteral("insert into DOCUMENTE_EMISE (AN, ID_R, ID_DOCUMENT, TIP_DOCUMENT, "
                                 "FISIER_RAPORT, NR, DATA) values (2012, 1, %1, 'Teren', 'T.fr3', %2, "
                                 "'2012-05-01')")
                      .arg(id)
                      .arg(nr));
    // the documents of "Animale" were deleted with their household, 12 the highest given
    exec(*db, QStringLiteral("insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values (2012, "
                             "'Teren', 6)"));
    exec(*db, QStringLiteral("insert into DOCUMENTE_NUMERE (AN, TIP_DOCUMENT, NR_MAXIM) values (2012, "
                             "'Animale', 12)"));
    // A 16-character prefix with diacritics plus 1,008 x's fills the old column to its full 1,024
    // characters. Every one of them must come back after the change.
    const QString plin = QStringLiteral("Ştefăneşti ţară ") + QString(1008, QLatin1Char('x')); // 1,024
    {
        Transaction tr(*db);
        TransactionGuard guard(tr);
        Query q(tr);
        q.SetSQL(QStringLiteral("insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, "
                                "IDENTIFICATOR, VALOARE) values (1, 1, 'Parcele', :V)"));
        q.ParamByName("V").SetAsString(plin);
        q.ExecQuery();
        guard.Commit();
    }

    // Runs steps 349 onward over the data above, then checks the current version.
    upgradeToCurrent(*db, path);

    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("insert into DOCUMENTE_EMISE_DETALII (ID_DOCUMENT_EMIS_DETALIU, ID_DOCUMENT, "
                            "IDENTIFICATOR, VALOARE) values (2, 2, 'Parcele', :V)"));
    // A 21-character line repeated 2,000 times, 42,000 characters, far more than the old 1,024.
    const QString lung = QStringLiteral("BF. nr. ţ - 1,25 HA\r\n").repeated(2000); // 42,000 characters
    q.ParamByName("V").SetAsString(lung);
    q.ExecQuery();
    q.SetSQL(QStringLiteral("select VALOARE from DOCUMENTE_EMISE_DETALII order by ID_DOCUMENT_EMIS_DETALIU"));
    q.Open();
    QCOMPARE(q.Fields(0).AsString(), plin);
    q.Next();
    QCOMPARE(q.Fields(0).AsString().size(), qsizetype(42000));
    QCOMPARE(q.Fields(0).AsString(), lung);
    q.Close();
    guard.Commit();
    // Number 4 appears once even though two documents share it. Teren 6 appears once though it is
    // both a stored number and a highest kept. Animale 12 comes only from DOCUMENTE_NUMERE.
    QCOMPARE(coloana(*db, QStringLiteral("select AN || ' ' || TIP_DOCUMENT || ' ' || NR from "
                                         "DOCUMENTE_NUMERE_DATE order by AN, TIP_DOCUMENT, NR")),
             (QStringList{"2012 Animale 12", "2012 Teren 4", "2012 Teren 6"}));
}

// The table of the numbers given cannot be made while another table's index
// holds the name of its key: the step fails, its version stays (also at the
// next start), and once the name is free the upgrade finishes.
void TestUpgrade::tableKeyNameHeldByAnotherTable()
{
    // Version 353 with DOCUMENTE_NUMERE_DATE undone, so step 353 is the first to run.
    const QString path = newDatabase(QStringLiteral("nume-ocupat.fdb"), PasNumereDate);
    {
        auto db = open(path);
        // An index on another table takes the name the new table's key needs.
        exec(*db,
             QStringLiteral("create index PK_DOCUMENTE_NUMERE_DATE on DOCUMENTE_NUMERE (AN, TIP_DOCUMENT)"));
    }
    // Two starts in a row fail the same way, showing that a failed step is tried again at the next
    // start and the version does not move.
    for (int start = 1; start <= 2; ++start) {
        auto db = open(path);
        const RezultatActualizare r = upgrade(*db);
        QVERIFY(!r.Reusit);
        QCOMPARE(r.PasEsuat, PasNumereDate);
        QVERIFY2(
            r.Mesaj.startsWith(QStringLiteral("A survenit o eroare in timp ce incercam sa efectuez "
                                              "operatiunea de actualizare a structurii bazei de date cod "
                                              "353:\r\n\r\n")),
            qPrintable(r.Mesaj));
        QVERIFY2(r.Mesaj.contains(QStringLiteral("PK_DOCUMENTE_NUMERE_DATE")), qPrintable(r.Mesaj));
        QVERIFY2(r.Mesaj.contains(QStringLiteral("Registrul a ramas la pasul 353")), qPrintable(r.Mesaj));
        QCOMPARE(versiune(path), PasNumereDate);
    }
    auto db = open(path);
    // The failed step left no table of that name behind.
    QCOMPARE(coloana(*db, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = "
                                         "'DOCUMENTE_NUMERE_DATE'")),
             QStringList());
    exec(*db, QStringLiteral("drop index PK_DOCUMENTE_NUMERE_DATE"));
    upgradeToCurrent(*db, path);
    // Once the index is gone the upgrade finishes and the key name belongs to the new table.
    QCOMPARE(coloana(*db, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATION_CONSTRAINTS where "
                                         "RDB$CONSTRAINT_NAME = 'PK_DOCUMENTE_NUMERE_DATE'")),
             QStringList{QStringLiteral("DOCUMENTE_NUMERE_DATE")});
}

// A member stored as male or female keeps the sex only with a valid CNP; a
// blank one, a wrong control digit, a date that does not exist (each with
// its right control digit), a wrong first digit or a space lose it.
void TestUpgrade::sexWithoutValidCnp()
{
    // Version 355 is above PasNumereDate, so the register keeps its current shape and only step
    // 355 runs, over the members below.
    const QString path = newDatabase(QStringLiteral("sex.fdb"), PasSexFaraCnp);
    auto db = open(path);
    exec(*db, QStringLiteral("insert into CFG_LOCALITATI (ID_LOCALITATE, DENUMIRE) values (1, 'Vadu')"));
    exec(*db,
         QStringLiteral("insert into DATE_DE_IDENTIFICARE (AN, ID_R, ID_LOCALITATE) values (2012, 1, 1)"));
    // (CNP, stored sex, sex after the upgrade)
    const QList<std::tuple<QString, QString, QString>> membri = {
        {QStringLiteral("1800101221144"), QStringLiteral("1"), QStringLiteral("1")}, // 1 Jan 1980
        {QStringLiteral("2851231123454"), QStringLiteral("2"), QStringLiteral("2")}, // 31 Dec 1985
        {QStringLiteral("6000229123455"), QStringLiteral("2"), QStringLiteral("2")}, // 29 Feb 2000
        {QStringLiteral("5050315123451"), QStringLiteral("1"), QStringLiteral("1")}, // 15 Mar 2005
        {QStringLiteral("1800101221140"), QStringLiteral("1"), QString()},           // control digit
        {QStringLiteral("1900229123453"), QStringLiteral("1"), QString()},           // 29 Feb 1990
        {QStringLiteral("1801301221142"), QStringLiteral("1"), QString()},           // month 13
        {QStringLiteral("3800101221148"), QStringLiteral("1"), QString()},           // first digit 3
        {QStringLiteral(" 1800101221144"), QStringLiteral("1"), QString()},          // a space
        {QString(), QStringLiteral("1"), QString()},
        {QStringLiteral("2999"), QStringLiteral("2"), QString()},
    };
    int rand = 0;
    // COD_RAND runs '01' to '11', zero-padded so that the text order used below matches the list
    // order. The single arg(cnp, sex) call fills %2 and %3 after %1.
    for (const auto &[cnp, sex, dupa] : membri)
        exec(*db, QStringLiteral("insert into COMPONENTA (AN, ID_R, COD_RAND, NUME, CNP, COD_SEX) values "
                                 "(2012, 1, '%1', 'M%1', '%2', '%3')")
                      .arg(++rand, 2, 10, QLatin1Char('0'))
                      .arg(cnp, sex));

    const RezultatActualizare r = upgrade(*db);
    QVERIFY2(r.Reusit, qPrintable(r.Mesaj));
    Transaction tr(*db);
    TransactionGuard guard(tr);
    Query q(tr);
    // A cleared sex reads back as empty through coalesce. This matches the QString() entries in
    // the expected column.
    q.SetSQL(QStringLiteral("select coalesce(COD_SEX, '') from COMPONENTA order by COD_RAND"));
    QStringList dupa;
    for (q.Open(); !q.Eof(); q.Next())
        dupa << q.Fields(0).AsString();
    QStringList asteptat;
    for (const auto &m : membri)
        asteptat << std::get<2>(m);
    // Members with a valid CNP keep their sex. Every other one, including the blank and the
    // four-digit CNP, now reads empty.
    QCOMPARE(dupa, asteptat);
}
