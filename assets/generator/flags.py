"""The country flags, in the order of the game's country table (frame n is country n).

Flags come from Debian's iso-flags-svg (public domain); a table entry that is no
country gets the package's neutral flag.
"""

FLAG_DIR = "/usr/share/iso-flags-svg/country-4x3"
NEUTRAL = "_generic"

# (table entry as the game spells it, ISO 3166-1 code of its flag)
COUNTRIES = [
    ("Afghanistan", "af"), ("Albania", "al"), ("Algeria", "dz"), ("Andorra", "ad"), ("Angola", "ao"),
    ("Antigua-and-Barbuda", "ag"), ("Argentina", "ar"), ("Armenia", "am"), ("Australia", "au"), ("Austria", "at"),
    ("Azerbaijan", "az"), ("Bahamas", "bs"), ("Bahrain", "bh"), ("Bangladesh", "bd"), ("Barbados", "bb"),
    ("Belarus", "by"), ("Belgium", "be"), ("Belize", "bz"), ("Benin", "bj"), ("Bhutan", "bt"),
    ("Bolivia", "bo"), ("Bosnia-And- Herzegovina", "ba"), ("Botswana", "bw"), ("Brazil", "br"), ("Brunei-Darussalam", "bn"),
    ("Bulgaria", "bg"), ("Burkina-Faso", "bf"), ("Burundi", "bi"), ("Cambodia", "kh"), ("Cameroon", "cm"),
    ("Canada", "ca"), ("Cape-Verde", "cv"), ("Central-African", "cf"), ("Chad", "td"), ("Chile", "cl"),
    ("China", "cn"), ("Colombia", "co"), ("Comoros", "km"), ("Congo-Democratic", "cd"), ("Congo", "cg"),
    ("Costa-Rica", "cr"), ("Cote-D'Ivoire", "ci"), ("Croatia", "hr"), ("Cuba", "cu"), ("Cyprus", "cy"),
    ("Czech-Republic", "cz"), ("Denmark", "dk"), ("Djibouti", "dj"), ("Dominica", "dm"), ("Dominican-Republic", "do"),
    ("Ecuador", "ec"), ("Egypt", "eg"), ("El-Salvador", "sv"), ("Equatorial-Guinea", "gq"), ("Eritrea", "er"),
    ("Estonia", "ee"), ("Ethiopia", "et"), ("Fiji", "fj"), ("Finland", "fi"), ("France", "fr"),
    ("Gabon", "ga"), ("Gambia", "gm"), ("Georgia", "ge"), ("Germany", "de"), ("Ghana", "gh"),
    ("Greece", "gr"), ("Grenada", "gd"), ("Guatemala", "gt"), ("Guinea", "gn"), ("Guinea-Bissau", "gw"),
    ("Guyana", "gy"), ("Haiti", "ht"), ("Holy-See", "va"), ("Honduras", "hn"), ("Hungary", "hu"),
    ("Iceland", "is"), ("India", "in"), ("Indonesia", "id"), ("Iran-Islamic-Republic", "ir"), ("Iraq", "iq"),
    ("Ireland", "ie"), ("Israel", "il"), ("Italy", "it"), ("Jamaica", "jm"), ("Japan", "jp"),
    ("Jordan", "jo"), ("Kansas", NEUTRAL), ("Kazakhstan", "kz"), ("Kenya", "ke"), ("Kiribati", "ki"),
    ("Korea", "kr"), ("Kuwait", "kw"), ("Kyrgyzstan", "kg"), ("Lao-People", "la"), ("Latvia", "lv"),
    ("Lebanon", "lb"), ("Lesotho", "ls"), ("Liberia", "lr"), ("Libyan-Arab-Jamahiriya", "ly"), ("Liechtenstein", "li"),
    ("Lithuania", "lt"), ("Luxembourg", "lu"), ("Macedonia", "mk"), ("Madagascar", "mg"), ("Malawi", "mw"),
    ("Malaysia", "my"), ("Maldives", "mv"), ("Mali", "ml"), ("Malta", "mt"), ("Marshall-Islands", "mh"),
    ("Mauritania", "mr"), ("Mauritius", "mu"), ("Mexico", "mx"), ("Micronesia", "fm"), ("Moldova", "md"),
    ("Monaco", "mc"), ("Mongolia", "mn"), ("Montenegro", "me"), ("Morocco", "ma"), ("Mozambique", "mz"),
    ("Myanmar", "mm"), ("Namibia", "na"), ("Nauru", "nr"), ("Nepal", "np"), ("New-Zealand", "nz"),
    ("Nicaragua", "ni"), ("Niger", "ne"), ("Nigeria", "ng"), ("North-Korea", "kp"), ("Norway", "no"),
    ("Oman", "om"), ("Pakistan", "pk"), ("Palau", "pw"), ("Panama", "pa"), ("Papua-New-Guinea", "pg"),
    ("Paraguay", "py"), ("Peru", "pe"), ("Philippines", "ph"), ("Poland", "pl"), ("Portugal", "pt"),
    ("Qata", "qa"), ("Romania", "ro"), ("Russian-Federation", "ru"), ("Rwanda", "rw"), ("Saint-Kitts-And-Nevis", "kn"),
    ("Saint-Lucia", "lc"), ("Saint-Vincent", "vc"), ("Samoa", "ws"), ("San-Marino", "sm"), ("Sao-Tome", "st"),
    ("Saudi-Arabia", "sa"), ("Senegal", "sn"), ("Serbia", "rs"), ("Seychelles", "sc"), ("Sierra-Leone", "sl"),
    ("Singapore", "sg"), ("Slovakia", "sk"), ("Slovenia", "si"), ("Solomon-Islands", "sb"), ("Somalia", "so"),
    ("South-Africa", "za"), ("Spain", "es"), ("Sri-Lanka", "lk"), ("Sudan", "sd"), ("Suriname", "sr"),
    ("Swaziland", "sz"), ("Sweden", "se"), ("Switzerland", "ch"), ("Syrian-Arab", "sy"), ("Taiwan", "tw"),
    ("Tajikistan", "tj"), ("Tanzania", "tz"), ("Thailand", "th"), ("Timor-Leste", "tl"), ("Togo", "tg"),
    ("Tonga", "to"), ("Trinidad-And-Tobago", "tt"), ("Tunisia", "tn"), ("Turkey", "tr"), ("Turkmenistan", "tm"),
    ("Tuvalu", "tv"), ("U.K.", "gb"), ("Uganda", "ug"), ("Ukraine", "ua"), ("United-Arab-Emirates", "ae"),
    ("United-States", "us"), ("Uruguay", "uy"), ("Uzbekistan", "uz"), ("Vanuatu", "vu"), ("Venezuela", "ve"),
    ("Viet-Nam", "vn"), ("Western-Sahara", "eh"), ("Yemen", "ye"), ("Zambia", "zm"), ("Zimbabwe", "zw"),
]
