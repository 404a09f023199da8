#include "suggestion/sound_spellings.h"

namespace pairnet {
namespace {

constexpr double kOften = 0.08;    // an unstressed vowel's spelling
constexpr double kCommon = 0.04;   // another spelling of a consonant sound
constexpr double kSometimes = 0.02;
constexpr double kSeldom = 0.01;   // a silent letter, a whole ending

constexpr SoundSpelling kRules[] = {
    {U"able", U"ible", kOften}, {U"ible", U"able", kOften},
    {U"ance", U"ence", kOften}, {U"ence", U"ance", kOften},
    {U"ancy", U"ency", kOften}, {U"ency", U"ancy", kOften},
    {U"ant", U"ent", kOften},   {U"ent", U"ant", kOften},
    {U"er", U"or", kCommon},    {U"or", U"er", kCommon},
    {U"er", U"ar", kCommon},    {U"ar", U"er", kCommon},
    {U"or", U"ar", kSometimes}, {U"ar", U"or", kSometimes},
    {U"ph", U"f", kCommon},     {U"f", U"ph", kSometimes},
    {U"c", U"k", kCommon},      {U"k", U"c", kCommon},
    {U"ck", U"k", kCommon},     {U"k", U"ck", kSometimes},
    {U"ck", U"c", kCommon},     {U"c", U"ck", kSometimes},
    {U"ch", U"k", kSometimes},  {U"k", U"ch", kSeldom},
    {U"qu", U"kw", kSometimes}, {U"qu", U"qw", kSeldom},
    {U"c", U"s", kCommon},      {U"s", U"c", kCommon},
    {U"sc", U"s", kCommon},     {U"s", U"sc", kSeldom},
    {U"ss", U"s", kCommon},     {U"s", U"ss", kCommon},
    {U"ss", U"c", kSometimes},  {U"c", U"ss", kSometimes},
    {U"z", U"s", kCommon},      {U"s", U"z", kCommon},
    {U"x", U"ks", kSometimes},  {U"ks", U"x", kSeldom},
    {U"tion", U"sion", kCommon}, {U"sion", U"tion", kCommon},
    {U"tion", U"shun", kSometimes}, {U"sion", U"shun", kSometimes},
    {U"tion", U"shon", kSeldom}, {U"ssion", U"shun", kSometimes},
    {U"cian", U"shun", kSeldom}, {U"ture", U"cher", kSometimes},
    {U"ture", U"chure", kSometimes}, {U"ch", U"tch", kSometimes},
    {U"tch", U"ch", kCommon},   {U"dge", U"j", kSeldom},
    {U"ge", U"j", kSeldom},     {U"g", U"j", kSometimes},
    {U"ie", U"y", kSometimes},  {U"y", U"ie", kSometimes},
    {U"y", U"ey", kSometimes},  {U"ey", U"y", kSometimes},
    {U"ie", U"i", kSometimes},  {U"y", U"i", kCommon},
    {U"i", U"y", kSometimes},   {U"ea", U"ee", kSometimes},
    {U"ee", U"ea", kSometimes}, {U"ou", U"ow", kSeldom},
    {U"ough", U"o", kSeldom},   {U"ough", U"uf", kSeldom},
    {U"igh", U"i", kSometimes}, {U"ght", U"t", kSometimes},
    {U"kn", U"n", kSometimes},  {U"wr", U"r", kSometimes},
    {U"mb", U"m", kSometimes},  {U"gn", U"n", kSometimes},
    {U"ps", U"s", kSeldom},     {U"wh", U"w", kSometimes},
    {U"rh", U"r", kSeldom},     {U"bt", U"t", kSeldom},
    {U"mn", U"m", kSeldom},     {U"stle", U"sel", kSeldom},
    {U"ous", U"us", kSometimes}, {U"ious", U"eous", kSometimes},
    {U"eous", U"ious", kSometimes}, {U"ary", U"ery", kCommon},
    {U"ery", U"ary", kCommon},  {U"ent", U"int", kSeldom},
};

}  // namespace

std::span<const SoundSpelling> soundSpellings() { return kRules; }

}  // namespace pairnet
